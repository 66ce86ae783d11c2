#include "importer/markdown_footnotes.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {
constexpr size_t code_indent = 4;

std::string_view line_at(std::string_view text, size_t start) {
    return text.substr(start, text.find('\n', start) - start);
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Columns of white space at the line's start, a tab counting to the next
// multiple of four.
size_t indent_of(std::string_view line) {
    size_t columns = 0;
    for (char c : line) {
        if (c == ' ') {
            ++columns;
        } else if (c == '\t') {
            columns += code_indent - columns % code_indent;
        } else {
            break;
        }
    }
    return columns;
}

// The line without its first four columns of indent.
std::string_view unindented(std::string_view line) {
    size_t columns = 0, at = 0;
    while (at < line.size() && columns < code_indent && (line[at] == ' ' || line[at] == '\t')) {
        columns += line[at] == '\t' ? code_indent - columns % code_indent : 1;
        ++at;
    }
    return line.substr(at);
}

// A fence of three or more backticks or tildes, or an empty view.
std::string_view fence_of(std::string_view line) {
    if (blank(line) || indent_of(line) >= code_indent) return {};
    line.remove_prefix(line.find_first_not_of(" \t"));
    if (!line.starts_with("```") && !line.starts_with("~~~")) return {};
    return line.substr(0, std::min(line.find_first_not_of(line[0]), line.size()));
}

// A fence of the opening one's character, at least as long, and nothing
// after it.
bool closes_fence(std::string_view line, std::string_view opening) {
    const std::string_view found = fence_of(line);
    if (found.empty() || found[0] != opening[0] || found.size() < opening.size()) return false;
    return blank(line.substr(static_cast<size_t>(found.data() - line.data()) + found.size()));
}

// The definition a line starts ("[^label]: text"): its label and text.
bool definition_start(std::string_view line, std::string_view& label, std::string_view& text) {
    if (blank(line) || indent_of(line) >= code_indent) return false;
    line.remove_prefix(line.find_first_not_of(" \t"));
    if (!line.starts_with("[^")) return false;
    const size_t close = line.find("]:");
    if (close == std::string_view::npos || close == 2) return false;
    label = line.substr(2, close - 2);
    if (label.find_first_of(" \t[]") != std::string_view::npos) return false;
    text = line.substr(close + 2);
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    return true;
}

// A line that starts a block of its own rather than going on with the
// paragraph above it.
bool starts_block(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos ||
           std::string_view("#>-*+=`~|<").find(line[first]) != std::string_view::npos ||
           std::isdigit(static_cast<unsigned char>(line[first]));
}

struct LineCursor {
    std::string_view text;
    size_t at = 0;
    bool done() const { return at > text.size() || (at == text.size() && !text.empty() && text.back() == '\n'); }
    std::string_view line() const { return line_at(text, at); }
    void next() { at += line().size() + 1; }
};

// Reads the definition at the cursor and the lines that go on with it,
// leaving them blank in `body`.
FootnoteDefinition take_definition(LineCursor& lines, std::string_view label, std::string_view first,
                                   std::string& body) {
    FootnoteDefinition definition{std::string(label), std::string(first)};
    body += '\n';
    lines.next();
    std::string blanks;  // blank lines met, kept when an indented line goes on with the note
    while (!lines.done()) {
        const std::string_view line = lines.line();
        std::string_view other_label, other_text;
        if (blank(line)) {
            blanks += '\n';
        } else if (indent_of(line) >= code_indent) {
            definition.text += blanks + '\n' + std::string(unindented(line));
            blanks.clear();
        } else if (blanks.empty() && !starts_block(line) && !definition_start(line, other_label, other_text)) {
            definition.text += '\n' + std::string(line);
        } else {
            break;
        }
        body += '\n';
        lines.next();
    }
    return definition;
}

std::string lower_case(std::string_view label) {
    std::string out(label);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

SplitFootnotes split_footnotes(std::string_view markdown) {
    SplitFootnotes split;
    std::string_view fence;
    LineCursor lines{markdown};
    while (!lines.done()) {
        const std::string_view line = lines.line();
        std::string_view label, text;
        if (!fence.empty()) {
            if (closes_fence(line, fence)) fence = {};
        } else if (definition_start(line, label, text)) {
            split.definitions.push_back(take_definition(lines, label, text, split.body));
            continue;
        } else {
            fence = fence_of(line);
        }
        split.body += line;
        if (lines.at + line.size() < markdown.size()) split.body += '\n';
        lines.next();
    }
    return split;
}

FootnoteNumbers::FootnoteNumbers(std::vector<FootnoteDefinition> definitions)
    : definitions_(std::move(definitions)), number_(definitions_.size(), 0) {
    for (size_t i = 0; i < definitions_.size(); ++i) first_with_label_.emplace(lower_case(definitions_[i].label), i);
}

size_t FootnoteNumbers::number_of(std::string_view label) {
    const auto found = first_with_label_.find(lower_case(label));
    if (found == first_with_label_.end()) return 0;
    size_t& number = number_[found->second];
    if (number == 0) {
        numbered_.push_back(found->second);
        number = numbered_.size();
    }
    return number;
}

void FootnoteNumbers::number_the_rest() {
    for (size_t i = 0; i < definitions_.size(); ++i)
        if (number_[i] == 0) {
            numbered_.push_back(i);
            number_[i] = numbered_.size();
        }
}

std::string with_footnote_marks(std::string_view text, FootnoteNumbers& numbers) {
    std::string out;
    for (size_t open = text.find("[^"); open != std::string_view::npos; open = text.find("[^")) {
        // A label holds no space and no bracket, so the search for its end
        // stops at the next "[" and the text is read once.
        const size_t end = text.find_first_of("[] \t\n", open + 2);
        const bool closed = end != std::string_view::npos && text[end] == ']' && end > open + 2;
        const size_t number = closed ? numbers.number_of(text.substr(open + 2, end - open - 2)) : 0;
        if (number == 0) {
            out += text.substr(0, open + 2);
            text.remove_prefix(open + 2);
            continue;
        }
        out += text.substr(0, open);
        out += "[" + std::to_string(number) + "]";
        text.remove_prefix(end + 1);
    }
    out += text;
    return out;
}
