/*
 * Reads an EPUB book held in memory into a Document. It opens the bytes as a zip archive with
 * libzip, finds the package file through META-INF/container.xml and lists the spine's chapters in
 * reading order. It then hands each chapter's XHTML to read_html, which appends to one shared
 * Document. Every member goes through read_member on one Book, so container, package and chapters
 * share a single unpacked-size limit. Failures at any step are thrown as ImportError, naming the
 * member.
 */
#include "importer/epub_input.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cctype>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "importer/html_input.h"
#include "importer/import_error.h"
#include "importer/shown_name.h"

namespace {
// All members read from one book together, unpacked: a small archive can
// unpack to gigabytes, and no book's text comes near this.
constexpr zip_uint64_t largest_unpacked = 256ull * 1024 * 1024;

// The archive is borrowed from the Archive that owns it in read_epub. read_member keeps unpacked
// at or below largest_unpacked and only ever raises it.
struct Book {
    zip_t* archive;
    zip_uint64_t unpacked = 0;  // bytes of the members read so far
};

// zip_discard closes without writing anything back, which fits an archive opened read-only.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

struct XmlCloser {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlCloser>;

// The buffer source reads the caller's bytes in place (its free flag is 0), so they must outlive
// the returned archive. If zip_open_from_source fails, the source still belongs to the caller,
// hence the free here.
Archive open_archive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive && source) zip_source_free(source);
    zip_error_fini(&error);
    if (!archive) throw ImportError("not an EPUB file: not a zip archive");
    return Archive(archive);
}

// The member's bytes, counted against the book's unpacked total before any
// is unpacked; the sizes the archive states are what zip_fread holds to.
std::string read_member(Book& book, const std::string& name) {
    const zip_int64_t index = zip_name_locate(book.archive, name.c_str(), 0);
    zip_stat_t info;
    if (index < 0 || zip_stat_index(book.archive, static_cast<zip_uint64_t>(index), 0, &info) != 0)
        throw ImportError("EPUB file has no " + shown(name));
    // Subtracting from the limit, rather than adding to the total, cannot overflow. With 200 MB
    // already read, 56 MB remain, so a 60 MB member is refused before any of it is unpacked. A
    // member whose size the archive does not state is refused as well.
    if (!(info.valid & ZIP_STAT_SIZE) || info.size > largest_unpacked - book.unpacked)
        throw ImportError("EPUB file too large unpacked (the limit is 256 MB), at " + shown(name));
    book.unpacked += info.size;
    zip_file_t* member = zip_fopen_index(book.archive, static_cast<zip_uint64_t>(index), 0);
    if (!member) throw ImportError("EPUB member cannot be read: " + shown(name));
    std::string bytes(info.size, '\0');
    const zip_int64_t got = zip_fread(member, bytes.data(), bytes.size());
    zip_fclose(member);
    // The string was sized to the stated size, so a failed or short read counts as damage.
    if (got < 0 || static_cast<zip_uint64_t>(got) != info.size)
        throw ImportError("EPUB member is damaged: " + shown(name));
    return bytes;
}

// An XHTML chapter's DOCTYPE with an internal subset ("[ <!ENTITY ...> ]")
// left out: the HTML parser knows no subset and would show it as text.
// Entities are never expanded, so no file an entity names is ever read.
std::string without_internal_subset(std::string bytes) {
    // Only the first 4096 bytes are searched for the DOCTYPE, in an upper-cased copy so that
    // '<!doctype' matches too. The copy keeps byte positions, so the offset found also serves for
    // the original.
    const size_t head_end = std::min<size_t>(bytes.size(), 4096);
    std::string head = bytes.substr(0, head_end);
    for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const size_t doctype = head.find("<!DOCTYPE");
    if (doctype == std::string::npos) return bytes;
    // A '>' before any '[' means the DOCTYPE has no internal subset, and the bytes are returned
    // untouched.
    const size_t open = bytes.find_first_of("[>", doctype);
    if (open == std::string::npos || bytes[open] != '[') return bytes;
    const size_t close = bytes.find("]", open);
    const size_t end = close == std::string::npos ? std::string::npos : bytes.find('>', close);
    if (end == std::string::npos) return bytes;
    // Removes the whole DOCTYPE, from '<!DOCTYPE' through the first '>' after the first ']'.
    // Searching for ']' first skips the '>' of each declaration: '<!DOCTYPE html [ <!ENTITY a "b">
    // ]><html>' becomes '<html>'.
    return bytes.erase(doctype, end + 1 - doctype);
}

XmlDocument parse_xml(const std::string& bytes, const std::string& name) {
    // xmlReadMemory takes an int length, so a longer member is refused before the cast.
    if (bytes.size() > INT_MAX) throw ImportError("EPUB member too large: " + name);
    // XML_PARSE_NONET forbids network fetches, and the other two flags keep parse errors and
    // warnings off the output. A parse that yields no document is reported as damage.
    xmlDoc* document = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document) throw ImportError("EPUB file has a damaged " + shown(name));
    return XmlDocument(document);
}

// Compares the node's local name, so a namespace prefix makes no difference, and never matches
// text or comment nodes.
bool named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// xmlGetProp returns a copy that must go back through xmlFree. An absent attribute and an empty
// one both give ''.
std::string attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

// The elements called `name` anywhere below `node`, in document order.
void find_elements(const xmlNode* node, const char* name, std::vector<const xmlNode*>& found) {
    // Depth first, a match's own descendants included, so nested elements of the same name are all
    // found. Recursion depth follows the document's nesting.
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (named(child, name)) found.push_back(child);
        find_elements(child, name, found);
    }
}

std::vector<const xmlNode*> elements(const XmlDocument& document, const char* name) {
    std::vector<const xmlNode*> found;
    // Only the children field of the document is read here; libxml2's xmlDoc shares that leading
    // layout with xmlNode, so the document serves as the root.
    find_elements(reinterpret_cast<const xmlNode*>(document.get()), name, found);
    return found;
}

// The first rootfile with a non-empty full-path wins. The container counts against the unpacked
// total like any other member.
std::string package_path(Book& book) {
    const std::string container_name = "META-INF/container.xml";
    const XmlDocument container = parse_xml(read_member(book, container_name), container_name);
    for (const xmlNode* rootfile : elements(container, "rootfile")) {
        const std::string path = attribute(rootfile, "full-path");
        if (!path.empty()) return path;
    }
    throw ImportError("EPUB file names no package file in " + container_name);
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A relative URL in the package as a member name: the fragment dropped,
// %XX decoded, "." and ".." resolved against the package file's folder.
std::string member_name(const std::string& base_folder, const std::string& href) {
    std::string decoded;
    // The fragment is cut before decoding, so an encoded '%23' stays part of the name.
    const std::string url = href.substr(0, href.find('#'));
    for (size_t i = 0; i < url.size(); ++i) {
        // A '%' not followed by two hexadecimal digits is kept as a literal '%'.
        if (url[i] == '%' && i + 2 < url.size() && hex_value(url[i + 1]) >= 0 && hex_value(url[i + 2]) >= 0) {
            decoded += static_cast<char>(hex_value(url[i + 1]) * 16 + hex_value(url[i + 2]));
            i += 2;
        } else {
            decoded += url[i];
        }
    }
    std::vector<std::string> parts;
    // A leading '/' starts at the archive's root and ignores the package folder.
    const std::string path = decoded.starts_with('/') ? decoded.substr(1) : base_folder + decoded;
    size_t start = 0;
    // The <= lets the last part be read, whether it follows the final '/' or the path has none.
    // Empty parts from '//' and '.' are dropped, and '..' at the root is dropped instead of
    // climbing out. Folder 'OEBPS/' with href '../Text/ch%201.xhtml#p3' gives 'Text/ch 1.xhtml'.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string name;
    for (const std::string& part : parts) name += (name.empty() ? "" : "/") + part;
    return name;
}

// The member names of the chapters in reading order, each once. Items the
// spine marks as outside the reading order (linear="no") are left out.
std::vector<std::string> spine_chapters(Book& book, const std::string& package_name) {
    const XmlDocument package = parse_xml(read_member(book, package_name), package_name);
    const size_t slash = package_name.rfind('/');
    // The folder keeps its trailing '/', so member_name can prepend it directly; a package at the
    // archive's root gives ''.
    const std::string folder = slash == std::string::npos ? "" : package_name.substr(0, slash + 1);
    std::map<std::string, std::string> hrefs;
    // Manifest ids map to hrefs. For a repeated id the last item wins, and an item without an id
    // is stored under ''.
    for (const xmlNode* item : elements(package, "item")) hrefs[attribute(item, "id")] = attribute(item, "href");
    std::vector<std::string> chapters;
    std::set<std::string> named;
    for (const xmlNode* itemref : elements(package, "itemref")) {
        const auto found = hrefs.find(attribute(itemref, "idref"));
        // An itemref is skipped, not treated as an error, when its idref names no item, when that
        // item has no href, or when it is marked linear="no".
        if (found == hrefs.end() || found->second.empty() || attribute(itemref, "linear") == "no") continue;
        std::string chapter = member_name(folder, found->second);
        // A chapter the spine lists twice is read only at its first place.
        if (named.insert(chapter).second) chapters.push_back(std::move(chapter));
    }
    if (chapters.empty()) throw ImportError("EPUB file has no chapters in its spine");
    return chapters;
}
}  // namespace

// Container, package and every chapter all go through the one Book, so the limit covers their sum.
// When progress is set, it receives the 1-based chapter number and the chapter count before each
// chapter is read.
Document read_epub(std::string_view bytes, const ChapterProgress& progress) {
    const Archive archive = open_archive(bytes);
    Book book{archive.get()};
    const std::string package_name = package_path(book);
    const std::vector<std::string> chapters = spine_chapters(book, package_name);
    Document document;
    for (size_t i = 0; i < chapters.size(); ++i) {
        if (progress) progress(i + 1, chapters.size());
        // Each chapter loses its DOCTYPE subset before read_html appends its blocks to the same
        // Document, so chapters follow each other in spine order.
        read_html(without_internal_subset(read_member(book, chapters[i])), document, HtmlPart::chapter);
    }
    return document;
}
