/*
 * Checks the importer's pieces one at a time, without running the program: decoding and splitting
 * plain text into paragraphs, tidying block and code text, Markdown footnotes laid out at 78
 * columns, telling a source's kind by its name or bytes, naming output and question files,
 * refusing sources with no text, and the code page 437 and magazine escapes. Most groups are table
 * driven: a TextCase gives an input and the exact string expected, and each case is shown by its
 * name.
 */
#include <gtest/gtest.h>

#include <string>

#include "importer/document.h"
#include "importer/import.h"
#include "importer/import_error.h"
#include "importer/layout.h"
#include "importer/markdown_input.h"
#include "importer/question_template.h"
#include "importer/text_input.h"

namespace {
using namespace std::string_literals;

// expected is compared whole, so each case fixes spacing and line feeds exactly.
struct TextCase {
    const char* name;
    std::string input;
    std::string expected;
};

// ---- plain text: decoding and paragraphs -------------------------------------

class DecodeText : public ::testing::TestWithParam<TextCase> {};

// Bytes that are already UTF-8 pass through; other text is read as Latin-1 with the Windows
// additions, and a byte that table leaves undefined keeps its Latin-1 meaning. A byte order mark
// is dropped, and both CR LF and a lone CR become LF.
TEST_P(DecodeText, GivesUtf8WithLineFeeds) { EXPECT_EQ(decode_text(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, DecodeText,
                         ::testing::Values(TextCase{"Utf8Kept", "caf\xC3\xA9", "caf\xC3\xA9"},
                                           TextCase{"Latin1Converted", "caf\xE9 \xBD", "caf\xC3\xA9 \xC2\xBD"},
                                           TextCase{"ByteOrderMarkDropped",
                                                    "\xEF\xBB\xBF"
                                                    "abc",
                                                    "abc"},
                                           TextCase{"LineEndsUnified", "a\r\nb\rc\n", "a\nb\nc\n"},
                                           TextCase{"WindowsQuotesInLatin1", "\x93q\x94 \x80",
                                                    "\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x82\xAC"},
                                           TextCase{"UndefinedWindowsByteStaysLatin1", "\x81\xE9", "\xC2\x81\xC3\xA9"}),
                         [](const auto& info) { return std::string(info.param.name); });

class PlainParagraphs : public ::testing::TestWithParam<TextCase> {};

// Paragraphs joined by " | " to compare them in one string.
TEST_P(PlainParagraphs, FollowBlankLinesAndLineLengths) {
    std::string joined;
    // An input with no paragraph leaves joined empty, which NothingButBlanks expects.
    for (const Block& block : read_plain_text(GetParam().input)) joined += (joined.empty() ? "" : " | ") + block.text;
    EXPECT_EQ(joined, GetParam().expected);
}

// One column over 80: such a line ends its paragraph, as the cases below show, while a long line
// after shorter ones still joins them.
const std::string long_line = std::string(81, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainParagraphs,
    ::testing::Values(TextCase{"HandWrappedLinesJoined", "one\ntwo\n\n\n  three  \n", "one two | three"},
                      TextCase{"BlankLineOfSpacesSeparates", "one\n \t \ntwo", "one | two"},
                      TextCase{"LongLinesAreParagraphs", long_line + "\n" + long_line + "\nshort",
                               long_line + " | " + long_line + " | short"},
                      TextCase{"LongLastLineStillJoined", "short\n" + long_line, "short " + long_line},
                      TextCase{"ControlCharactersAreSpaces",
                               "a\x1a"
                               "b\tc\x7f",
                               "a b c"},
                      TextCase{"NothingButBlanks", "\n \n\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Block text keeps its inner line breaks but trims each line and the blank tail; code text drops
// blank lines at either end and trailing spaces, and expands tabs to stops every 8 columns,
// counting characters, so "x\ty" puts y at column 8 after seven spaces.
TEST(TidyText, KeepsLineBreaksAndCodeLines) {
    EXPECT_EQ(tidy_block_text("  a \n  b\n\n"), "a\nb");
    EXPECT_EQ(tidy_code_text("\n  \nx\ty  \n\tz\n\n"), "x       y\n        z");
    EXPECT_EQ(tidy_code_text("\xC3\xA9\tx"), "\xC3\xA9       x") << "a two-byte character takes one column";
}

// ---- Markdown footnotes --------------------------------------------------------

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class MarkdownFootnotes : public ::testing::TestWithParam<TextCase> {};

TEST_P(MarkdownFootnotes, MarksInTheTextNotesAtTheEnd) {
    // Each case fixes how a note is found, where it ends and how it is numbered.
    EXPECT_EQ(lay_out_plain(read_markdown(GetParam().input), 78), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkdownFootnotes,
    ::testing::Values(
        TextCase{"DefinitionLastWithoutLineEnd", "Text[^a].\n\n[^a]: Note", "Text[1].\n\n[1] Note\n"},
        TextCase{"NoteEndsWhereABlockStarts", "Text[^a].\n[^a]: Note\n# Next\nMore",
                 "Text[1].\n\nNext\n\nMore\n\n[1] Note\n"},
        TextCase{"TabIndentedParagraphGoesOn", "A[^1]\n\n[^1]: One\n\n\tTwo\n\nB", "A[1]\n\nB\n\n[1] One\n\nTwo\n"},
        TextCase{"LabelsIgnoreCase", "A[^X] b[^x]\n\n[^x]: Note", "A[1] b[1]\n\n[1] Note\n"},
        TextCase{"NoteOpeningWithAList", "A[^1]\n\n[^1]:\n    - item\n", "A[1]\n\n[1]\n\n- item\n"},
        TextCase{"NoteLikeALinkTargetIsNoLink", "See[^1].\n\n[^1]: http://example.org\n",
                 "See[1].\n\n[1] http://example.org\n"},
        TextCase{"FencedCodeHoldsNoDefinitions", "~~~~\n[^1]: x\n~~~\n~~~~\nA[^1]", "    [^1]: x\n    ~~~\n\nA[^1]\n"},
        TextCase{"TwoNotesOfOneLabelBothKept", "A[^n]\n\n[^n]: First\n[^n]: Second",
                 "A[1]\n\n[1] First\n\n[2] Second\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- telling sources apart and naming outputs --------------------------------

TEST(SourceKind, ByEndingThenByContent) {
    // A known ending decides, whatever its case, even against the bytes, as notes.txt with HTML
    // shows; with no known ending the bytes decide, and a Markdown heading in README still gives
    // text.
    const struct {
        const char* path;
        std::string bytes;
        SourceKind kind;
    } cases[] = {
        {"a/BOOK.EPUB", "", SourceKind::epub},        {"page.htm", "", SourceKind::html},
        {"x.Markdown", "", SourceKind::markdown},     {"notes.txt", "<html>", SourceKind::text},
        {"download", "PK\x03\x04", SourceKind::epub}, {"saved", "\n <!DOCTYPE HTML>", SourceKind::html},
        {"README", "# Title", SourceKind::text},
    };
    for (const auto& c : cases) EXPECT_EQ(source_kind(c.path, c.bytes), c.kind) << c.path;
}

TEST(OutputPath, InputNameWithTheKindsEnding) {
    ImportRequest request;
    request.input = "/some/where/my.story.html";
    // Only the file name is kept and only its last ending is replaced, so "my.story.html" becomes
    // "my.story.ASC"; ".hidden" has no ending to replace and gets one added.
    EXPECT_EQ(output_path(request), "my.story.ASC");
    request.output = OutputKind::magazine;
    EXPECT_EQ(output_path(request), "my.story.TXT");
    request.input = ".hidden";
    request.output = OutputKind::article;
    EXPECT_EQ(output_path(request), ".hidden.CMP");
    // An explicit output_path is returned as given, and the question file name keeps the case of
    // the article's ending.
    request.output_path = "x/out.cmp";
    EXPECT_EQ(output_path(request), "x/out.cmp");
    EXPECT_EQ(question_file_name("x/out.cmp"), "x/out.cmq");
    EXPECT_EQ(question_file_name("A.CMP"), "A.CMQ");
}

// Binary bytes, a page of only script and navigation, a broken e-book and blank Markdown are each
// refused with an ImportError.
TEST(ReadSource, RefusesWhatHoldsNoText) {
    EXPECT_THROW(read_source(SourceKind::text, "ab\0cd"s, {}), ImportError);
    EXPECT_THROW(read_source(SourceKind::html, "<script>x()</script><nav>menu</nav>", {}), ImportError);
    EXPECT_THROW(read_source(SourceKind::epub, "PK\x03\x04 not really", {}), ImportError);
    EXPECT_THROW(read_source(SourceKind::markdown, "\n\n", {}), ImportError);
}

// ---- code page 437 and the magazine escapes ------------------------------------

TEST(BlockCp437, GlyphsNeverActAsCodes) {
    // U+2192 and U+25CB share their codes with Ctrl-Z and the tab.
    EXPECT_EQ(block_cp437("a\xE2\x86\x92"
                          "b\xE2\x97\x8B\nc\xC3\xA9"),
              "a?b?\nc\x82");
}

// Signs that code page 437 has no glyph for are written out in ASCII rather than turned into "?".
TEST(BlockCp437, SignsWithoutGlyphAreSpelledOut) {
    EXPECT_EQ(block_cp437("\xC2\xA9 \xC2\xAE \xE2\x84\xA2 5\xE2\x82\xAC"), "(c) (R) TM 5EUR");
}

// Wide and zero-width spaces, the byte order mark and the soft hyphen vanish; a no-break space
// inside a line becomes a plain space; a line left empty at the start is dropped.
TEST(TidyText, WideSpacesAreSpacesAndZeroWidthSignsNothing) {
    EXPECT_EQ(tidy_block_text("\xC2\xA0 \xE2\x80\x83\xE3\x80\x80"), "");
    EXPECT_EQ(tidy_block_text("\xE2\x80\x8B\xEF\xBB\xBF\xC2\xAD"), "");
    EXPECT_EQ(tidy_block_text("\xC2\xA0"
                              "10\xC2\xA0kg\xE2\x80\xAF\n\xC2\xA0hy\xC2\xADphen\xE2\x80\x8B"),
              "10 kg\nhyphen");
    EXPECT_EQ(tidy_block_text("\xC2\xA0\n\xE2\x80\x8B\nword"), "word") << "no blank line before the text";
}

// An em dash with or without spaces around it comes out as one " - ".
TEST(TidyText, EmDashesBetweenWordsStandApart) {
    EXPECT_EQ(tidy_block_text("everyone\xE2\x80\x94old hands \xE2\x80\x94 alike"), "everyone - old hands - alike");
}

// Each ^, | and ~ is written twice, so "^C" in the text cannot act as a layout code.
TEST(EscapeMagazine, DoublesEveryCodeCharacter) { EXPECT_EQ(escape_magazine("^C a|b ~~ ^"), "^^C a||b ~~~~ ^^"); }
}  // namespace
