/*
 * Runs one import from the source file to the trainer's file, with messages on stderr and each
 * written file's name on stdout. run_import sets up output signal handling and turns running out
 * of memory into exit status 1. import_and_write then loads the source, checks that the target may
 * be written, chooses the source's kind from the name's ending or the first bytes, reads it into a
 * Document, lays that out and writes it. For an article it also writes a question template beside
 * it, and deletes the article again if that step fails.
 */
#include "importer/import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <new>

#include <unistd.h>

#include "importer/html_input.h"
#include "importer/import_error.h"
#include "importer/layout.h"
#include "importer/markdown_input.h"
#include "importer/question_template.h"
#include "importer/text_input.h"
#include "importer/output_file.h"
#include "importer/shown_name.h"
#include "importer/source_file.h"
#include "platform/files/whole_files.h"

namespace {
constexpr const char* program_name = "lorivane-import";

struct SourceEnding {
    const char* ending;
    SourceKind kind;
};

// Names are lowercased before matching, so "BOOK.EPUB" is an e-book. The first ending that matches
// wins; ".htm" does not match "page.html", so no entry hides another.
constexpr SourceEnding source_endings[] = {
    {".epub", SourceKind::epub},         {".html", SourceKind::html},      {".htm", SourceKind::html},
    {".xhtml", SourceKind::html},        {".xht", SourceKind::html},       {".md", SourceKind::markdown},
    {".markdown", SourceKind::markdown}, {".mdown", SourceKind::markdown}, {".mkd", SourceKind::markdown},
    {".txt", SourceKind::text},          {".text", SourceKind::text},      {".asc", SourceKind::text},
};

struct OutputEnding {
    OutputKind kind;
    const char* ending;
};

// output_path uses the stem alone for a kind missing from this table.
constexpr OutputEnding output_endings[] = {
    {OutputKind::plain, ".ASC"},
    {OutputKind::magazine, ".TXT"},
    {OutputKind::article, ".CMP"},
};

std::string lower_case(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string base_name(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the first 64 bytes after leading whitespace are checked. An XML declaration counts as HTML
// only when "<html" occurs within the first 1024 bytes, counted from the very start rather than
// from the trimmed start.
bool starts_like_html(std::string_view bytes) {
    const size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return false;
    const std::string head = lower_case(bytes.substr(start, 64));
    return head.starts_with("<!doctype html") || head.starts_with("<html") ||
           (head.starts_with("<?xml") && lower_case(bytes.substr(0, 1024)).find("<html") != std::string::npos);
}

// Only Markdown and plain text are refused for NUL bytes; e-books and HTML are not checked here.
void check_is_text(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) throw ImportError("not a text file (it holds NUL bytes)");
}

void say(const std::string& message) { std::fprintf(stderr, "%s: %s\n", program_name, message.c_str()); }

// Reports every tenth of the chapters of a large book.
ChapterProgress chapter_reporter(bool large) {
    // A small input gets an empty function, so no chapter messages are made.
    if (!large) return {};
    return [](size_t chapter, size_t chapters) {
        // A message comes at chapter 1 and whenever chapter*10/chapters moves to a new tenth. With
        // 25 chapters that gives 1, 3, 5, 8, 10 and so on. With fewer than 10 chapters, every
        // chapter is reported.
        if (chapter == 1 || chapter * 10 / chapters != (chapter - 1) * 10 / chapters)
            say("reading chapter " + std::to_string(chapter) + " of " + std::to_string(chapters));
    };
}

// Laid-out output beyond this is refused: no text a reader trains on comes
// near it, and the trainer's loaders hold a text whole in memory.
constexpr size_t largest_output = 256u * 1024 * 1024;

bool write_file(const std::string& path, const std::string& bytes, bool replace) {
    std::string error;
    if (write_output_file(path, bytes, replace, error)) return true;
    // This matches the exact error text from write_output_file, so the --force hint is shown only
    // for that one case.
    if (error == "already exists") {
        say(shown(path) + " already exists (use --force to replace it)");
    } else {
        say("cannot write " + shown(path) + ": " + error);
    }
    return false;
}

// The template goes beside the article unless a question file is there:
// questions someone wrote are never replaced.
bool write_question_template(const std::string& article_path) {
    const std::string questions_path = question_file_name(article_path);
    if (file_exists(questions_path)) {
        say("kept the existing " + shown(questions_path));
        return true;
    }
    // The template gets the article's file name without its folder.
    const std::string article_name = block_cp437(base_name(article_path));
    if (!write_file(questions_path, question_template(article_name), false)) return false;
    std::printf("%s\n", shown(questions_path).c_str());
    return true;
}

// The source's document laid out; throws ImportError.
std::string import_source(const ImportRequest& request, const SourceFile& source) {
    // The --markdown request overrides both the name's ending and the content sniffing.
    const SourceKind kind = request.markdown ? SourceKind::markdown : source_kind(source.name, source.bytes);
    // The size limit depends on the kind and is checked before any parsing.
    if (source.bytes.size() > source_size_limit(kind))
        throw ImportError("too large (" + size_limit_text(kind) + ")");
    const bool large = source.bytes.size() > progress_threshold;
    // The shift gives whole MB rounded down: 5.9 MB of input prints 5.
    if (large) say("reading " + shown(request.input) + " (" + std::to_string(source.bytes.size() >> 20) + " MB)");
    const Document document = read_source(kind, source.bytes, chapter_reporter(large));
    if (large) say("laying out " + std::to_string(document.size()) + " blocks");
    std::string laid_out = lay_out_document(request.output, document, request.width);
    // The limit is checked on the laid-out bytes, after the whole layout has been built.
    if (laid_out.size() > largest_output) throw ImportError("the text made from it is larger than 256 MB");
    return laid_out;
}

// Checks before anything is read that the output may be written.
bool output_allowed(const ImportRequest& request, const std::string& target) {
    // This check runs after the source file is loaded but before it is parsed or laid out, so a
    // refused target costs no parsing.
    if (same_file(request.input, target)) {
        say(shown(target) + " is the input file: choose another output name");
        return false;
    }
    if (!request.force && file_exists(target)) {
        say(shown(target) + " already exists (use --force to replace it)");
        return false;
    }
    return true;
}

int import_and_write(const ImportRequest& request) {
    SourceFile source;
    try {
        source = read_source_file(request.input);
    } catch (const ImportError& failure) {
        say("cannot read " + shown(request.input) + ": " + failure.what());
        return 1;
    }
    const std::string target = output_path(request);
    if (!output_allowed(request, target)) return 1;
    std::string laid_out;
    try {
        laid_out = import_source(request, source);
    } catch (const ImportError& failure) {
        say(shown(request.input) + ": " + failure.what());
        return 1;
    }
    // large must be taken before the source is reset below, since the reset drops its bytes. After
    // the reset, only the laid-out text stays in memory while writing.
    const bool large = source.bytes.size() > progress_threshold;
    source = SourceFile();
    if (large) say("writing " + shown(target));
    if (!write_file(target, laid_out, request.force)) return 1;
    std::printf("%s\n", shown(target).c_str());
    // Only articles get a question file.
    if (request.output != OutputKind::article) return 0;
    // An article without its question file is never listed: it goes again
    // when the question file fails, or a signal comes while it is written.
    remove_written_file_on_signal(target);
    const bool questions_written = write_question_template(target);
    keep_written_file();
    if (!questions_written) {
        ::unlink(target.c_str());
        say("removed " + shown(target) + ": an article without its question file is never listed");
        return 1;
    }
    return 0;
}
}  // namespace

bool name_tells_kind(const std::string& path) {
    const std::string name = lower_case(base_name(path));
    for (const SourceEnding& entry : source_endings)
        if (name.ends_with(entry.ending)) return true;
    return false;
}

// The ending always decides when present, so a zip archive named ".txt" is read as text. Without a
// known ending, the zip signature means an e-book, HTML-looking bytes mean HTML, and anything else
// is text.
SourceKind source_kind(const std::string& path, std::string_view bytes) {
    const std::string name = lower_case(base_name(path));
    for (const SourceEnding& entry : source_endings)
        if (name.ends_with(entry.ending)) return entry.kind;
    if (bytes.starts_with("PK\x03\x04")) return SourceKind::epub;
    if (starts_like_html(bytes)) return SourceKind::html;
    return SourceKind::text;
}

Document read_source(SourceKind kind, std::string_view bytes, const ChapterProgress& progress) {
    Document document;
    switch (kind) {
    case SourceKind::epub: document = read_epub(bytes, progress); break;
    case SourceKind::html: read_html(bytes, document, HtmlPart::page); break;
    case SourceKind::markdown:
        check_is_text(bytes);
        document = read_markdown(decode_text(bytes));
        break;
    case SourceKind::text:
        check_is_text(bytes);
        document = read_plain_text(decode_text(bytes));
        break;
    }
    // An empty result is an error whatever the kind, so no empty file is ever written.
    if (document.empty()) throw ImportError("no text found in it");
    return document;
}

std::string output_path(const ImportRequest& request) {
    if (!request.output_path.empty()) return request.output_path;
    std::string name = base_name(request.input);
    // Trailing ".gz" is dropped before the stem is taken. For example, "notes.md.gz" becomes
    // "notes", and then "notes.TXT" for a magazine. A name whose only dot is its first character
    // keeps the whole name, so ".profile" becomes ".profile.ASC". Because base_name drops the
    // folder, the result lands in the current folder.
    if (name.size() > 3 && lower_case(name).ends_with(".gz")) name.resize(name.size() - 3);
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    for (const OutputEnding& entry : output_endings)
        if (entry.kind == request.output) return stem + entry.ending;
    return stem;
}

std::string lay_out_document(OutputKind kind, const Document& document, size_t width) {
    // Articles use the plain layout, like plain output.
    return kind == OutputKind::magazine ? lay_out_magazine(document, width) : lay_out_plain(document, width);
}

int run_import(const ImportRequest& request) {
    prepare_output_signals();
    // ImportError is handled inside import_and_write. Only running out of memory reaches this
    // point; any other exception passes on to the caller.
    try {
        return import_and_write(request);
    } catch (const std::bad_alloc&) {
        say(shown(request.input) + ": out of memory");
        return 1;
    }
}
