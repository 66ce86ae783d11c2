#pragma once
// Markdown's footnotes: a reference "[^label]" in the text and, on lines of
// their own, a definition "[^label]: text" whose further lines are indented
// by four (a line right after it may also go on without indent). The
// Markdown library reads neither: they are no part of CommonMark, and a
// definition whose text looks like a link target would even be taken for a
// link. So the definitions leave the source before it is parsed, and the
// references are numbered in the text it gives back.

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct FootnoteDefinition {
    std::string label;  // as written, without "[^" and "]"
    std::string text;   // Markdown, its indent removed
};

struct SplitFootnotes {
    std::string body;                             // the source, each definition's lines left blank
    std::vector<FootnoteDefinition> definitions;  // in source order
};

// Pre: `markdown` is UTF-8 with '\n' line ends. Definitions inside fenced
// code are code, not definitions.
SplitFootnotes split_footnotes(std::string_view markdown);

// The notes in the order their numbers were given: the order of their first
// reference.
class FootnoteNumbers {
public:
    explicit FootnoteNumbers(std::vector<FootnoteDefinition> definitions = {});

    // The note's number, given now if the label is first met; 0 when no
    // definition has the label. Labels match regardless of ASCII case; of
    // two definitions of one label, the first is the one referred to.
    size_t number_of(std::string_view label);

    // Numbers every definition still without one, in source order: a note
    // nothing refers to still holds text.
    void number_the_rest();

    size_t count() const { return numbered_.size(); }
    const FootnoteDefinition& note(size_t number) const { return definitions_[numbered_[number - 1]]; }

private:
    std::vector<FootnoteDefinition> definitions_;
    std::map<std::string, size_t> first_with_label_;  // lower-case label: index into definitions_
    std::vector<size_t> number_;                      // each definition's number, 0 until given
    std::vector<size_t> numbered_;                    // note n is definitions_[numbered_[n - 1]]
};

// `text` with every reference to a defined note as its number in brackets
// ("[2]"), glued to the word before as a raised mark is in a web page; a
// reference to no definition stays as written.
std::string with_footnote_marks(std::string_view text, FootnoteNumbers& numbers);
