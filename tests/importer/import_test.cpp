#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "comprehension/question_file.h"
#include "fixtures.h"
#include "importer/import.h"
#include "importer/layout.h"
#include "importer/question_template.h"
#include "support/test_support.h"
#include "text/text_loading.h"

namespace {
using namespace std::string_literals;

// Latin-1, lines wrapped by hand in one paragraph, one paragraph per long
// line in the other.
const std::string text_fixture = "Caf\xE9 au lait,\nwritten with lines\nwrapped by hand.\n\n"s + std::string(50, 'x') +
                                 " " + std::string(40, 'y') + "\n" + "Second long line of its own, " +
                                 std::string(60, 'z') + "\n";

struct Source {
    std::string name;
    std::string bytes;  // empty: the e-book, written by its own builder
};

const Source page{"page.html", html_fixture()};
const Source story{"story.md", markdown_fixture()};
const Source notes{"notes.txt", text_fixture};
const Source book{"book.epub", ""};

void write_source(const TempDir& dir, const Source& source) {
    if (source.bytes.empty()) {
        write_epub_fixture(dir.path() + "/" + source.name);
    } else {
        dir.write(source.name, source.bytes);
    }
}

struct ImportCase {
    const char* name;
    Source source;
    OutputKind kind;
    std::vector<std::string> written;  // the files the import writes, each with its expected twin
};

// ---- every source into every kind, compared with its expected files and
// ---- loaded by the trainer's own loaders ------------------------------------

class ImportedFiles : public ScriptedTest, public ::testing::WithParamInterface<ImportCase> {
protected:
    TempDir dir;

    void import() {
        write_source(dir, GetParam().source);
        CurrentDirectory here(dir.path());
        ImportRequest request;
        request.output = GetParam().kind;
        request.input = GetParam().source.name;
        ASSERT_EQ(run_import(request), 0);
    }

    // Loads a written file as the trainer would for its kind.
    TextBlock load(const std::string& name) const {
        const std::string path = dir.path() + "/" + name;
        return GetParam().kind == OutputKind::magazine ? load_magazine_text(path.c_str())
                                                       : load_plain_text(path.c_str());
    }
};

TEST_P(ImportedFiles, MatchExpectedFiles) {
    import();
    for (const std::string& name : GetParam().written) {
        const std::string expected_path = std::string(LORIVANE_IMPORTER_EXPECTED) + "/" + name;
        const std::string written = file_bytes(dir.path() + "/" + name);
        // Run with LORIVANE_UPDATE_EXPECTED=1 to write the expected files anew,
        // then read the differences before committing them.
        if (std::getenv("LORIVANE_UPDATE_EXPECTED")) std::ofstream(expected_path, std::ios::binary) << written;
        EXPECT_EQ(written, file_bytes(expected_path)) << name;
    }
}

TEST_P(ImportedFiles, LoadInTheTrainerAsWritten) {
    import();
    for (const std::string& name : GetParam().written) {
        const TextBlock text = load(name);
        ASSERT_TRUE(text) << name;
        const std::string loaded = text.get();
        for (const std::string& line : lines_of(loaded)) EXPECT_LE(line.size(), 80u) << name << ": " << line;
        // The plain loader changes only tabs, carriage returns and what
        // follows a NUL or Ctrl-Z: none of them may be in a written file.
        if (GetParam().kind != OutputKind::magazine) {
            EXPECT_EQ(loaded, file_bytes(dir.path() + "/" + name)) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, ImportedFiles,
                         ::testing::Values(ImportCase{"HtmlPlain", page, OutputKind::plain, {"page.ASC"}},
                                           ImportCase{"HtmlMagazine", page, OutputKind::magazine, {"page.TXT"}},
                                           ImportCase{
                                               "HtmlArticle", page, OutputKind::article, {"page.CMP", "page.CMQ"}},
                                           ImportCase{"MarkdownPlain", story, OutputKind::plain, {"story.ASC"}},
                                           ImportCase{"MarkdownMagazine", story, OutputKind::magazine, {"story.TXT"}},
                                           ImportCase{"Latin1TextPlain", notes, OutputKind::plain, {"notes.ASC"}},
                                           ImportCase{"EpubPlain", book, OutputKind::plain, {"book.ASC"}},
                                           ImportCase{"EpubMagazine", book, OutputKind::magazine, {"book.TXT"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what the layouts must and must not contain -----------------------------

TEST(ImportedPage, LeavesOutWhatIsNotRead) {
    const std::string text = lay_out_document(OutputKind::plain, read_source(SourceKind::html, html_fixture(), {}), 78);
    for (const char* left_out :
         {"script text", "style text", "color", "About us", "Search the site", "Go", "hidden text", "Page title"})
        EXPECT_EQ(text.find(left_out), std::string::npos) << left_out;
    EXPECT_NE(text.find("Bees <love> flowers - \"really\"... they drink 40\xF8 nectar"), std::string::npos) << text;
}

TEST(ImportedBook, ReadsTheSpineInOrder) {
    TempDir dir;
    write_epub_fixture(dir.path() + "/book.epub");
    std::string bytes = file_bytes(dir.path() + "/book.epub");
    const std::string text = lay_out_document(OutputKind::plain, read_source(SourceKind::epub, bytes, {}), 78);
    EXPECT_EQ(text,
              "Chapter One\n\nIt began with a bee's dance.\n\nChapter Two\n\nIt ended in honey - and r\x82sum\x82s.\n");
}

// Books pad their title pages and chapter starts with paragraphs, cells and
// items that show nothing: no-break or zero-width spaces, a byte order mark,
// a soft hyphen, a lone line break. None of them may become a blank line, at
// the top of the file or between blocks.
struct BookStartCase {
    const char* name;
    std::string title_page;  // the body of the chapter read first
};

void PrintTo(const BookStartCase& c, std::ostream* os) { *os << c.name; }

class BookStart : public ::testing::TestWithParam<BookStartCase> {};

std::string chapter_of(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n<html "
           "xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Book</title></head>\n<body>" +
           body + "</body></html>\n";
}

TEST_P(BookStart, FirstLineIsTextAndNoBlockIsBlank) {
    TempDir dir;
    const std::string chapter = "<h1>One</h1><p>&#160;</p><p>Words of the chapter.</p>";
    write_epub(dir.path() + "/book.epub", {"title.xhtml", "one.xhtml"}, {0, 1},
               {{"title.xhtml", chapter_of(GetParam().title_page)}, {"one.xhtml", chapter_of(chapter)}});
    const Document document = read_source(SourceKind::epub, file_bytes(dir.path() + "/book.epub"), {});
    for (OutputKind kind : {OutputKind::plain, OutputKind::magazine}) {
        const std::string text = lay_out_document(kind, document, 78);
        EXPECT_TRUE(text.starts_with(kind == OutputKind::plain ? "One\n\nWords" : "^COne\n\nWords")) << text;
        EXPECT_EQ(text.find("\n\n\n"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookStart,
    ::testing::Values(BookStartCase{"NoBreakSpace", "<p>&#160;</p>"},
                      BookStartCase{"WideSpaces", "<p>&#8195; &#8239;&#12288;</p>"},
                      BookStartCase{"ZeroWidthSigns", "<p>&#8203;&#65279;</p><p>&#173;</p>"},
                      BookStartCase{"BreakThenNoBreakSpace", "<div><br/></div><div><span>&#160;</span></div>"},
                      BookStartCase{"NoBreakSpaceThenBreak", "<p>&#160;<br/>&#8203;</p>"},
                      BookStartCase{"EmptyCellsAndItems",
                                    "<table><tr><td>&#160;</td></tr></table><ul><li>&#160;</li></ul>"},
                      BookStartCase{"CoverImage", "<section><div><img src=\"cover.jpg\" alt=\"\"/></div></section>"},
                      BookStartCase{"WhiteSpaceAndEmptyParagraph", "\n  \t<p> </p>\n<p></p><hr/>"}),
    [](const auto& info) { return std::string(info.param.name); });

class MagazineOnScreen : public ScriptedTest {};

// The layout codes do on screen what the page marked: the heading centred,
// the byline against the right edge, the quote on the indent, the code
// characters shown once.
TEST_F(MagazineOnScreen, PageLaysOutAsMarked) {
    TempDir dir;
    const std::string path = dir.write(
        "page.TXT", lay_out_document(OutputKind::magazine, read_source(SourceKind::html, html_fixture(), {}), 78));
    const TextBlock text = load_magazine_text(path.c_str());
    ASSERT_TRUE(text);
    const std::vector<std::string> lines = lines_of(text.get());
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], std::string(34, ' ') + "Caf\x82 & Bees");
    EXPECT_EQ(lines[2], std::string(55, ' ') + "By Ann Writer, 3 May 2025");
    EXPECT_NE(std::string(text.get()).find("\n" + std::string(33, ' ') + "Quoted words"), std::string::npos);
    EXPECT_NE(std::string(text.get()).find("a|b ^ c~d,"), std::string::npos);
    EXPECT_EQ(lines.back(), std::string(80 - 25, ' ') + "Ann Writer, Hive Street 1");
}

// ---- the question template ---------------------------------------------------

class QuestionTemplate : public ScriptedTest {};

// The blocks as an author fills them in: from the first key line on, every
// line without its "|".
std::string uncommented(const std::string& text) {
    std::string out;
    bool in_blocks = false;
    for (const std::string& line : lines_of(text)) {
        in_blocks = in_blocks || line == "|A";
        if (in_blocks) out += line.substr(1) + "\n";
    }
    return out;
}

TEST_F(QuestionTemplate, AsksNothingUntilUncommentedThenTenQuestions) {
    TempDir dir;
    const std::string path = dir.write("A.CMQ", question_template("A.CMP"));
    const TextBlock text = load_plain_text(path.c_str());
    ASSERT_TRUE(text);
    EXPECT_EQ(count_announced_questions(text.get()), 0);
    EXPECT_FALSE(question_starts_at(text.get()));

    const std::string filled = uncommented(text.get());
    EXPECT_EQ(count_announced_questions(filled.c_str()), 10);
    const char* at = filled.c_str();
    for (int question = 1; question <= 10; ++question) {
        const QuestionBlock block = read_question_block(at);
        EXPECT_EQ(block.right_letter, 'A') << question;
        EXPECT_EQ(block.display_lines.size(), 6u) << question;
        EXPECT_EQ(block.last, question == 10);
        at = block.next;
    }
}
}  // namespace
