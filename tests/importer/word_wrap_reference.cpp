/*
 * Wraps text by splitting it at line breaks and filling each piece greedily with its
 * space-separated words. Any word wider than the width is cut into width-sized chunks, and all the
 * lines are joined with newlines. split serves both levels; wrap_one_line wraps one piece and
 * drops the empty words that runs of spaces leave behind.
 */
#include "word_wrap_reference.h"

#include <vector>

namespace {
// Always returns at least one part: "a  b" split at ' ' gives "a", "", "b", and an empty text
// gives one empty part.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

std::vector<std::string> wrap_one_line(const std::string& line, size_t width) {
    // Starts with one empty line, so a piece with no words still yields one empty line; that keeps
    // the blank line in "ab\n\ncd".
    std::vector<std::string> lines(1);
    for (const std::string& word : split(line, ' ')) {
        if (word.empty()) continue;
        std::string& current = lines.back();
        if (current.empty() && word.size() <= width) {
            current = word;
        } else if (!current.empty() && current.size() + 1 + word.size() <= width) {
            current += " " + word;
        } else if (word.size() <= width) {
            lines.push_back(word);
        } else {
            // A cut word starts on a fresh line, and its last chunk stays open: with width 3, "x
            // abcdef" gives "x", then "abc", then "def".
            if (!current.empty()) lines.emplace_back();
            for (size_t at = 0; at < word.size(); at += width) {
                if (!lines.back().empty()) lines.emplace_back();
                lines.back() = word.substr(at, width);
            }
        }
    }
    return lines;
}
}  // namespace

std::string wrap_words_reference(std::string_view text, size_t width) {
    std::vector<std::string> lines;
    for (const std::string& line : split(text, '\n'))
        for (const std::string& wrapped : wrap_one_line(line, width)) lines.push_back(wrapped);
    std::string out;
    // Newlines go only between lines, never after the last one.
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}
