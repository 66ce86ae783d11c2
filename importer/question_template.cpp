/*
 * Builds the question-file template for an article and derives the question file's name.
 * question_template writes the head lines, with the article name appended to the first, then ten
 * identical placeholder blocks. Every line starts with '|', so the file as written holds only
 * comments.
 */
#include "importer/question_template.h"

#include <cctype>
#include <iterator>

namespace {
// The head of the file, shown as the author sees it.
constexpr std::string_view template_head[] = {
    "| Questions for the article ",
    "|",
    "| One block per question: a line with the letter of the right answer",
    "| (A to D) alone, the lines to show (the question and its four answers,",
    "| laid out as you like, up to 13 lines), then a line starting with \"*\".",
    "| Blank lines between blocks are skipped.",
    "| Lines starting with \"|\" are comments: to use a block below, write its",
    "| question and answers and remove the \"|\" at the start of each of its lines.",
    "| The reading speed counts as valid when 70 percent of the answers are right.",
    "|",
};

// The number of placeholder blocks, numbered from 1 in the "Question N" lines.
constexpr int question_count = 10;

void append_block(std::string& out, int number) {
    const std::string n = std::to_string(number);
    out += "|A\n";
    out += "|Question " + n + ": ...?\n";
    out += "|\n";
    out += "|     A. ...\n";
    out += "|     B. ...\n";
    out += "|     C. ...\n";
    out += "|     D. ...\n";
    out += "|*\n";
}
}  // namespace

std::string question_template(std::string_view article_name) {
    std::string out;
    // Only the first head line takes the article name, which is why the loop below starts at index
    // 1.
    out += template_head[0];
    out += article_name;
    out += '\n';
    for (size_t i = 1; i < std::size(template_head); ++i) {
        out += template_head[i];
        out += '\n';
    }
    for (int number = 1; number <= question_count; ++number) append_block(out, number);
    return out;
}

std::string question_file_name(std::string article_path) {
    // An empty path has no last character and comes back unchanged.
    if (article_path.empty()) return article_path;
    char& last = article_path.back();
    // Only a lowercase last character gives 'q'; an uppercase letter, digit or any other byte
    // gives 'Q', so "story.txt" becomes "story.txq" and "STORY.TXT" becomes "STORY.TXQ".
    last = std::islower(static_cast<unsigned char>(last)) ? 'q' : 'Q';
    return article_path;
}
