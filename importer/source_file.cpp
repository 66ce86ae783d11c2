/*
 * Reads a source file into memory under a size limit for its kind. read_source_file opens the path
 * without blocking and refuses anything but a regular file. It then checks the on-disk size
 * against the limit chosen from the name with ".gz" dropped, reads the bytes with read_all and,
 * for a .gz path, inflates them under the same limit. Every failure is thrown as ImportError with
 * a short reason, and the Descriptor wrapper closes the file on each of those exits.
 */
#include "importer/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "importer/import_error.h"

namespace {
constexpr size_t mebibyte = 1024 * 1024;

struct KindLimit {
    SourceKind kind;
    size_t bytes;
    const char* name;
};

// What the parsers hold in memory is several times the source: a web page
// becomes a tree of nodes, Markdown a tree of blocks and inlines.
constexpr KindLimit kind_limits[] = {
    {SourceKind::text, 256 * mebibyte, "a text"},
    {SourceKind::markdown, 64 * mebibyte, "Markdown"},
    {SourceKind::html, 64 * mebibyte, "a web page"},
    {SourceKind::epub, 64 * mebibyte, "an e-book"},
};

const KindLimit& limit_of(SourceKind kind) {
    for (const KindLimit& entry : kind_limits)
        if (entry.kind == kind) return entry;
    // A kind that is missing from the table gets the first entry's limit.
    return kind_limits[0];
}

size_t largest_limit() {
    size_t largest = 0;
    for (const KindLimit& entry : kind_limits) largest = std::max(largest, entry.bytes);
    return largest;
}

// The kind the name alone tells, with the limit for unknown endings being
// the largest: the content decides those later.
size_t limit_for_name(const std::string& name) {
    const SourceKind kind = source_kind(name, "");
    // When the name does not tell the kind and source_kind falls back to text, the largest limit
    // in the table applies (256 MB here), since the content may still turn out to be a kind with a
    // smaller limit.
    return kind == SourceKind::text && !name_tells_kind(name) ? largest_limit() : source_size_limit(kind);
}

// Rounds up to whole mebibytes: 1 byte gives "1 MB", exactly 64 MiB gives "64 MB", and 64 MiB plus
// one byte gives "65 MB".
std::string megabytes(size_t bytes) { return std::to_string((bytes + mebibyte - 1) / mebibyte) + " MB"; }

// The two common errors get short wording, and any other errno gets the C library's text.
std::string open_reason(int error_number) {
    if (error_number == ENOENT) return "no such file";
    if (error_number == EACCES) return "permission denied";
    return std::strerror(error_number);
}

// Closes the descriptor when it leaves scope; a negative value from a failed open is left alone.
struct Descriptor {
    int value;
    ~Descriptor() {
        if (value >= 0) ::close(value);
    }
};

// Reads until `size` bytes arrive or the file ends early, then shrinks `bytes` to what was read.
// EAGAIN is retried because the file was opened with O_NONBLOCK.
void read_all(int descriptor, std::string& bytes, size_t size) {
    bytes.resize(size);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got < 0) throw ImportError(open_reason(errno));
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
}

bool gzipped(const std::string& path) {
    // The length test keeps a bare ".gz" from counting, since that would leave an empty name.
    return path.size() > 3 && (path.ends_with(".gz") || path.ends_with(".GZ"));
}

// Inflates a gzip stream, refusing to make more than `limit` bytes of it.
std::string inflated(const std::string& packed, size_t limit) {
    z_stream stream{};
    // Adding 16 to the window bits of 15 makes zlib expect a gzip header and trailer.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) throw ImportError("cannot inflate it");
    std::string out;
    char chunk[64 * 1024];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    int status = Z_OK;
    size_t left = packed.size();
    while (status != Z_STREAM_END) {
        // avail_in is a uInt, so the input is fed in pieces of at most 1 GiB, and `left` tracks
        // what remains; zlib itself advances next_in.
        const uInt step = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        stream.avail_in = step;
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        left -= step - stream.avail_in;
        out.append(chunk, sizeof chunk - stream.avail_out);
        // Checked after each 64 KiB chunk, so at most the limit plus one chunk is held before the
        // refusal.
        if (out.size() > limit) {
            inflateEnd(&stream);
            throw ImportError("too large when inflated (the limit is " + megabytes(limit) + ")");
        }
        // Z_BUF_ERROR with no input left means the stream ended before its end marker, so it is
        // treated as damage. With input still left, the loop simply goes round again.
        if (status == Z_BUF_ERROR && left == 0) status = Z_DATA_ERROR;
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            inflateEnd(&stream);
            throw ImportError("not a gzip file, or a damaged one");
        }
    }
    inflateEnd(&stream);
    return out;
}
}  // namespace

size_t source_size_limit(SourceKind kind) { return limit_of(kind).bytes; }

std::string size_limit_text(SourceKind kind) {
    return std::string("the limit for ") + limit_of(kind).name + " is " + megabytes(limit_of(kind).bytes);
}

SourceFile read_source_file(const std::string& path) {
    SourceFile source;
    // The name with ".gz" dropped is what chooses the kind and therefore the limit.
    source.name = gzipped(path) ? path.substr(0, path.size() - 3) : path;
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.value < 0) throw ImportError(open_reason(errno));
    struct stat info {};
    if (::fstat(file.value, &info) != 0) throw ImportError(open_reason(errno));
    // A directory is tested first so that it gets its own message instead of "not a regular file".
    if (S_ISDIR(info.st_mode)) throw ImportError("is a directory");
    if (!S_ISREG(info.st_mode)) throw ImportError("not a regular file");
    const size_t limit = limit_for_name(source.name);
    // For a .gz file, the compressed size must also fit within the limit of the inner name's kind.
    if (static_cast<unsigned long long>(info.st_size) > limit)
        throw ImportError("too large (" + megabytes(static_cast<size_t>(info.st_size)) + "; the limit is " +
                          megabytes(limit) + ")");
    read_all(file.value, source.bytes, static_cast<size_t>(info.st_size));
    if (gzipped(path)) source.bytes = inflated(source.bytes, limit);
    return source;
}
