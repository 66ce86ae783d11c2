/*
 * Builds the importer's test sources: an HTML page and a Markdown story returned as strings, and
 * EPUB archives written to disk with libzip. Both e-book writers share one container document,
 * which points readers to OEBPS/content.opf, and one member helper, so each archive holds
 * mimetype, META-INF/container.xml and a package at that path. The fixed book spells its manifest
 * links in roundabout ways, while write_epub builds its package from the caller's chapter names
 * and spine indexes. Every member's bytes must stay alive until its archive is closed.
 */
#include "fixtures.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <utility>
#include <vector>

// Puts article text next to text inside head, script, style, nav, form, a hidden div and two
// footers, with named entities, the ^, | and ~ characters in a paragraph, and a pre block that
// keeps leading spaces and a tab.
std::string html_fixture() {
    return R"(<!DOCTYPE html>
<html><head><title>Page title</title>
<style>p { color: red } /* style text */</style>
<script>var hidden = "<p>script text</p>";</script>
</head>
<body>
<nav><a href="/">Home</a> | <a href="/about">About us</a></nav>
<article>
<h1>Caf&eacute; &amp; Bees</h1>
<p class="byline">By <a rel="author" href="#">Ann Writer</a>, <time datetime="2025-05-03">3 May 2025</time></p>
<p>Bees &lt;love&gt; flowers&nbsp;&mdash; &ldquo;really&rdquo;&hellip; they drink 40&deg; nectar,
a|b ^ c~d, and <b>bold</b><i>ly</i> fly on to the next field of clover before the rain comes in.</p>
<blockquote><p>Quoted words that go on long enough to be wrapped in the magazine layout's narrow column.</p></blockquote>
<h2>Lists</h2>
<ul><li>first</li><li><p>second</p></li></ul>
<ol><li>one</li><li>two</li></ol>
<pre>  code &lt;kept&gt;
	tabbed</pre>
<form><label>Search the site</label><input name="q"><button>Go</button></form>
<p>Line one<br>Line two</p>
<div hidden>hidden text</div>
<footer><address>Ann Writer, Hive Street 1</address></footer>
</article>
<footer><p>Site footer: all rights kept</p></footer>
</body></html>
)";
}

// The byline is followed at once by a paragraph with no blank line between, the ordered list
// starts at 3, and one line shows ^, | and ~ as plain symbols.
std::string markdown_fixture() {
    return R"(# The Hive

By Ann Writer, 3 May 2025
A first paragraph right after the byline, with *emphasis*, `inline code`
and a [link](http://example.org) that goes on until the line must wrap.

## Inside

> A quote that is **long** enough to need two lines in the narrow quote column
> of the magazine layout.

Symbols that mean something to the trainer: ^ | ~ and "quotes".

```
fenced code
	with a tab
```

- a bullet
- another bullet

3. third
4. fourth
)";
}

namespace {
// Names OEBPS/content.opf as the package, the path under which both writers store it.
const char* const container_xml = R"(<?xml version="1.0"?>
<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">
  <rootfiles>
    <rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/>
  </rootfiles>
</container>
)";

// The manifest lists the second chapter first and links both indirectly: one with a text/../
// segment and %20 for its space, the other with a #start fragment. The members are stored as
// OEBPS/text/a second.xhtml and OEBPS/text/b-first.xhtml. The spine reads toc.xhtml with
// linear="no", then first, then second.
const char* const package_opf = R"(<?xml version="1.0" encoding="UTF-8"?>
<package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="id">
  <metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>Two Chapters</dc:title></metadata>
  <manifest>
    <item id="toc" href="toc.xhtml" media-type="application/xhtml+xml" properties="nav"/>
    <item id="second" href="text/../text/a%20second.xhtml" media-type="application/xhtml+xml"/>
    <item id="first" href="text/b-first.xhtml#start" media-type="application/xhtml+xml"/>
  </manifest>
  <spine>
    <itemref idref="toc" linear="no"/>
    <itemref idref="first"/>
    <itemref idref="second"/>
  </spine>
</package>
)";

// The title goes into both <title> and <h1>. Title and body are inserted without escaping, so the
// body's markup and entities arrive as written.
std::string chapter(const std::string& title, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>" +
           title +
           "</title></head>\n"
           "<body><h1>" +
           title + "</h1>\n" + body + "\n</body></html>\n";
}

void add_member(zip_t* archive, const char* name, const std::string& bytes, bool stored) {
    // With freep 0 libzip neither copies nor frees the buffer and reads it only at zip_close, so
    // `bytes` must outlive the archive's closing.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_NE(source, nullptr);
    const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << zip_strerror(archive);
    // The mimetype member is stored uncompressed, as the EPUB container format expects; the other
    // members keep libzip's default compression.
    if (stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
}
}  // namespace

void write_epub_fixture(const std::string& path) {
    // libzip reads the members' bytes when the archive is closed.
    const std::vector<std::pair<const char*, std::string>> members = {
        {"mimetype", "application/epub+zip"},
        {"META-INF/container.xml", container_xml},
        {"OEBPS/content.opf", package_opf},
        {"OEBPS/toc.xhtml", chapter("Contents", "<p>table of contents text</p>")},
        {"OEBPS/text/b-first.xhtml", chapter("Chapter One", "<p>It began with a bee&#8217;s dance.</p>")},
        {"OEBPS/text/a second.xhtml",
         chapter("Chapter Two", "<p>It ended in honey &#8211; and r&#233;sum&#233;s.</p>")},
    };
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at `path`.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    // Members are added in vector order, so mimetype is the first entry.
    for (const auto& [name, bytes] : members) add_member(archive, name, bytes, name == std::string("mimetype"));
    ASSERT_EQ(zip_close(archive), 0);
}

// Exposes the file-local chapter builder so that tests can make chapter bytes for write_epub.
std::string epub_chapter(const std::string& title, const std::string& body) { return chapter(title, body); }

void write_epub(const std::string& path, const std::vector<std::string>& chapters, const std::vector<size_t>& spine,
                const EpubMembers& members) {
    // The package has no metadata, and chapter i gets manifest id c<i>: chapters {"a.xhtml",
    // "b.xhtml"} with spine {0, 1} give items c0 and c1 and itemrefs c0 then c1.
    std::string package = "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\">";
    package += "<manifest>";
    // Hrefs go in unescaped, so a percent-encoded name reaches the reader as written and may name
    // a member that is not in the archive.
    for (size_t i = 0; i < chapters.size(); ++i)
        package += "<item id=\"c" + std::to_string(i) + "\" href=\"" + chapters[i] +
                   "\" media-type=\"application/xhtml+xml\"/>";
    package += "</manifest><spine>";
    // Spine indexes are not checked against `chapters`, and repeats are kept: a spine of 5000
    // zeros lists c0 5000 times.
    for (size_t index : spine) package += "<itemref idref=\"c" + std::to_string(index) + "\"/>";
    package += "</spine></package>";
    EpubMembers all = {{"mimetype", "application/epub+zip"},
                       {"META-INF/container.xml", container_xml},
                       {"OEBPS/content.opf", package}};
    // Caller names go under OEBPS/, the directory the package's relative hrefs resolve against.
    for (const auto& [name, bytes] : members) all.emplace_back("OEBPS/" + name, bytes);
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    // Only the first entry is named exactly mimetype, because every caller-supplied name carries
    // the OEBPS/ prefix.
    for (const auto& [name, bytes] : all) add_member(archive, name.c_str(), bytes, name == "mimetype");
    ASSERT_EQ(zip_close(archive), 0);
}
