#pragma once
// A small word list for the drill's tests: six levels of two groups each,
// phrases of one to five words and letter patterns.

#include <cstring>
#include <memory>
#include <string>

#include "recognition/word_list.h"

inline const char fixture_word_list[] =
    "#\n"
    "cart\ncard\ncare\ncarp\ncars\n-\n"
    "bolt\nboat\nboot\nbook\nboom\nboon\n-\n"
    "#\n"
    "red cart\nred card\nred care\nred carp\nred cars\n-\n"
    "old boat\nold boot\nold book\nold boom\nold bolt\n-\n"
    "#\n"
    "the red cart\nthe red card\nthe red care\nthe red carp\nthe red cars\n-\n"
    "the old boat\nthe old boot\nthe old book\nthe old boom\nthe old bolt\n-\n"
    "#\n"
    "by the red cart\nby the red card\nby the red care\nby the red carp\nby the red cars\n-\n"
    "to the old boat\nto the old boot\nto the old book\nto the old boom\nto the old bolt\n-\n"
    "#\n"
    "we saw the red cart\nwe saw the red card\nwe saw the red care\nwe saw the red carp\nwe saw the red cars\n-\n"
    "we saw the old boat\nwe saw the old boot\nwe saw the old book\nwe saw the old boom\nwe saw the old bolt\n-\n"
    "#\n"
    "xkqtz\nxkqtv\nxkptz\nxkqzt\nxbqtz\n-\n"
    "mrvbn\nmrvbm\nmrbvn\nnrvbn\nmrvdn\n-\n";

// Makes `text` the program's word list, as the loader would.
inline void install_word_list(const std::string& text) {
    reset_word_list();
    word_list.list_text = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(word_list.list_text.get(), text.c_str(), text.size() + 1);
    parse_word_list(word_list.list_text.get(), word_list.levels);
}
