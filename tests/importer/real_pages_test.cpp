// Sources built like the pages people import: a generated documentation page
// with its sidebar, a page of tables, a README with nested lists and code,
// notes in Markdown with footnotes, and the same README gzipped as documentation is installed. Each is run
// through the importer as a user runs it and compared with its expected
// text whole.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

#include "support/test_support.h"

namespace {
// The page carries a skip link, a header, a sidebar with hidden labels, heading link marks and a
// footer, none of which may reach the text; em dashes, a highlighted pre block and a superscript
// mark are the parts that are kept and changed.
const char* const documentation_page = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Overview - Hive 1.0 documentation</title></head>
<body>
<a class="skip-to-content muted-link" href="#main">Skip to content</a>
<header class="mobile-header"><div class="header-center"><a href="index.html">Hive 1.0</a></div></header>
<input type="checkbox" id="toggle"><label class="overlay" for="toggle"><div class="visually-hidden">Hide navigation sidebar</div></label>
<aside class="sidebar-drawer"><div class="sidebar-tree"><ul><li class="toctree-l1"><a href="a.html">Install</a>
<label><div class="visually-hidden">Toggle child pages in navigation</div></label></li></ul></div></aside>
<div class="main"><div class="content">
<article role="main" id="main">
<section id="overview"><h1>Overview<a class="headerlink" href="#overview" title="Link to this heading">¶</a></h1>
<p>Bees keep the hive warm&#8212;everyone&#8212;old hands and beginners alike&#8212;learns it.</p>
<section id="use"><h2>Use<a class="headerlink" href="#use">#</a></h2>
<div class="highlight"><pre><span class="n">hive</span> start --warm
hive   stop</pre></div>
<p>Read it again.<sup>1</sup></p>
</section></section>
</article>
<footer><div class="related-pages"><a href="next.html">Next: Install</a></div><div>Copyright 2026</div></footer>
</div></div>
</body></html>
)";

// The em dashes come out as " - ", the pre block keeps its inner spaces indented by four, and the
// superscript becomes "[1]".
const char* const expected_documentation = R"(Overview

Bees keep the hive warm - everyone - old hands and beginners alike - learns
it.

Use

    hive start --warm
    hive   stop

Read it again.[1]
)";

// Two tables: one of short cells, and one where a cell holds a long sentence.
const char* const table_page = R"(<html><head><title>Hives</title></head><body>
<table><tr><th>Hive</th><th>Bees</th><th>Honey</th></tr>
<tr><td>North</td><td>40000</td><td>12 kg</td></tr>
<tr><td>South</td><td>35000</td><td>9 kg</td></tr></table>
<table><tr><th>Name</th><th>Notes</th></tr>
<tr><td>North</td><td>A strong colony that swarmed twice this spring and still brought in a good crop of clover honey.</td></tr>
<tr><td>South</td><td>Queen replaced.</td></tr></table>
</body></html>
)";

// The short table is laid out in columns two spaces past the widest cell, so "Hive" is padded to 7
// for "North"; the other table is written row by row as "header: cell" lines, wrapped like text.
const char* const expected_tables = R"(Hives

Hive   Bees   Honey
North  40000  12 kg
South  35000  9 kg

Name: North
Notes: A strong colony that swarmed twice this spring and still brought in a
good crop of clover honey.

Name: South
Notes: Queen replaced.
)";

// Nested lists with a wrapping item, a fenced code block with inner spacing, and a pipe table.
const char* const readme = R"(# Hive

Tools for bees.

- Install
  - from source, with a long line that must wrap under the text of its item and go on
  - from a package
    1. download
    2. install
- Run

```
make   hive
./hive --warm
```

| Option | Meaning |
|--------|---------|
| -w     | warm    |
)";

// A wrapped nested item goes on under its text, four columns in; fenced code is indented four; the
// table drops its separator row and pads "Option" to 8 columns.
const char* const expected_readme = R"(Hive

Tools for bees.

- Install
  - from source, with a long line that must wrap under the text of its item
    and go on
  - from a package
    1. download
    2. install
- Run

    make   hive
    ./hive --warm

Option  Meaning
-w      warm
)";

// Covers labels matched whatever their case, a reference in code or without a note that stays
// literal, a note with an indented second paragraph, notes that refer to notes, a note never
// referred to, and a definition inside fenced code.
const char* const footnoted_notes = R"(# Bees

Bees dance[^dance] to show the way, and they hum.[^2] A `[^dance]` in code
stays, and so does [^nope], which no note defines.

[^dance]: The waggle dance gives the direction
and the distance.

    A second paragraph of the note.

[^2]: Humming is *wing* muscle work, as [^Dance] says.[^3]
[^3]: Named first in a note.
[^unused]: Never referred to.

```
[^2]: code, not a note
```

The end.
)";

// Notes are numbered by first use and gathered after the text, each opened by its number in
// brackets; a note never referred to still gets the next number.
const char* const expected_footnoted_notes = R"(Bees

Bees dance[1] to show the way, and they hum.[2] A [^dance] in code stays, and
so does [^nope], which no note defines.

    [^2]: code, not a note

The end.

[1] The waggle dance gives the direction and the distance.

A second paragraph of the note.

[2] Humming is wing muscle work, as [1] says.[3]

[3] Named first in a note.

[4] Never referred to.
)";

// A window value of 15 + 16 asks zlib for a gzip header and trailer instead of the zlib wrapper,
// and compressBound plus 32 leaves room for them, so one deflate call with Z_FINISH writes
// everything and total_out gives the real length.
std::string gzipped(const std::string& bytes) {
    uLongf size = compressBound(bytes.size()) + 32;
    std::string out(size, '\0');
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// file is the name the source is saved under, and written is the name of the output whose bytes
// are compared with expected.
struct PageCase {
    const char* name;
    std::string file;
    std::string bytes;
    std::string written;
    std::string expected;
};

class RealPage : public ::testing::TestWithParam<PageCase> {};

// The importer's messages are discarded; only a zero exit status and the written file count.
TEST_P(RealPage, GivesTheTextAReaderReads) {
    TempDir dir;
    dir.write(GetParam().file, GetParam().bytes);
    const std::string command =
        "cd '" + dir.path() + "' && '" LORIVANE_IMPORT_BINARY "' " + GetParam().file + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(file_bytes(dir.path() + "/" + GetParam().written), GetParam().expected);
}

// The gzipped README must give the same README.ASC as the plain one, so the compression is undone
// and both endings are dropped before the output is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealPage,
    ::testing::Values(PageCase{"DocumentationPage", "overview.html", documentation_page, "overview.ASC",
                               expected_documentation},
                      PageCase{"Tables", "hives.html", table_page, "hives.ASC", expected_tables},
                      PageCase{"Readme", "README.md", readme, "README.ASC", expected_readme},
                      PageCase{"FootnotedNotes", "notes.md", footnoted_notes, "notes.ASC", expected_footnoted_notes},
                      PageCase{"GzippedReadme", "README.md.gz", gzipped(readme), "README.ASC", expected_readme}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
