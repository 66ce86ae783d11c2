/*
 * Fills the global word list. load_word_list first resets it, then loads the file found by
 * find_data_file, and parses only when a text was loaded, so a failed load leaves every level
 * zeroed.
 */
#include "recognition/word_list.h"

#include "platform/files/data_files.h"
#include "text/text_loading.h"

namespace {
const char word_list_file[] = "WORDS.RCG";
}

void load_word_list() {
    reset_word_list();
    word_list.list_text = load_plain_text(find_data_file(word_list_file).c_str());
    if (word_list.list_text) parse_word_list(word_list.list_text.get(), word_list.levels);
}

std::string word_list_missing_message() {
    std::string places;
    // The places are joined with ", ", with none before the first.
    for (const std::string& place : data_search_places()) places += (places.empty() ? "" : ", ") + place;
    return std::string("lorivane: cannot read the word list ") + word_list_file + " (looked in " + places + ")";
}
