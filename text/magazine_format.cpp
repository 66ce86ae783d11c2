#include "text/magazine_format.h"

#include <cstring>

#include "encoding/kernels/byte_kernels.h"

// The magazine format: "^C" centres and "^R" right-aligns the rest of the
// line in 80 columns, "^F" indents by 33 spaces, "^^", "||" and "~~" give
// their character, and "^", "|" or "~" before any other byte drop both bytes.
//
// The rest of a line is measured as the bytes it formats to, the codes in it
// applied, so every alignment code depends on the ones after it on the same
// line. Measuring by formatting the rest again at each code costs 2^k steps
// for k codes; instead a line is walked once from its end back to the first
// alignment code, where the length of the rest is always the bytes already
// produced. The fill pass walks it twice: once for its length, once to write
// it backwards into place.

namespace {
using Byte = unsigned char;

constexpr uint64_t line_width = 80;
constexpr uint64_t fixed_indent = 33;

bool is_escape(Byte c) { return c == '^' || c == '|' || c == '~'; }
constexpr ByteTrio escapes{'^', '|', '~'};

uint64_t centring_spaces(uint64_t rest) { return rest > line_width ? 0 : (line_width - rest) / 2; }
uint64_t right_spaces(uint64_t rest) { return rest > line_width ? 0 : line_width - rest; }

// ---- forward: the end of a line ------------------------------------------

struct LineEnd {
    const Byte* end;
    bool codes_after;  // whether any code follows the one at p
};

// Pre: p is where a code starts. Finds where the line ends: the next line
// feed that is not the second byte of a code, or the text's final NUL.
LineEnd line_end(const Byte* p) {
    bool codes_after = false;
    for (p += 2;; ++p) {
        Byte c = *p;
        if (c == 0 || c == '\n') return {p, codes_after};
        if (is_escape(c)) {
            codes_after = true;
            if (p[1] == 0) return {p + 1, true};
            ++p;
        }
    }
}

// ---- backward: one line from its end --------------------------------------

// Walks the codes and bytes of [start, end) from the end, handing each one's
// output to the sink. `start` must be where a code or byte begins. Codes pair
// up from the left end of every run of escape characters (the byte before a
// run always ends a code or is a byte by itself), so the parity of a run
// tells whether the byte after it is a code's second byte.
template <class Sink>
void walk_line_backwards(const Byte* start, const Byte* end, Sink& sink) {
    auto code = [&sink](Byte escape, Byte second) {
        if (escape != '^') {
            if (second == escape) sink.byte(escape);
            return;
        }
        switch (second) {
        case 'C': sink.spaces(centring_spaces(sink.rest())); break;
        case 'R': sink.spaces(right_spaces(sink.rest())); break;
        case 'F': sink.spaces(fixed_indent); break;
        case '^': sink.byte('^'); break;
        default: break;
        }
    };
    const Byte* q = end;
    while (q > start) {
        Byte last = q[-1];
        const Byte* run_end = is_escape(last) ? q : q - 1;
        const Byte* run_start = run_end;
        while (run_start > start && is_escape(run_start[-1])) --run_start;
        bool odd = (run_end - run_start) % 2 == 1;
        if (!is_escape(last)) {
            if (odd)
                code(*--run_end, last);
            else
                sink.byte(last);
        } else if (odd) {
            --run_end;  // an escape character as the text's last byte: nothing
        }
        for (const Byte* a = run_end; a > run_start; a -= 2) code(a[-2], a[-1]);
        q = run_start;
    }
}

struct MeasureSink {
    uint64_t produced = 0;
    uint64_t rest() const { return produced; }
    void byte(Byte) { ++produced; }
    void spaces(uint64_t n) { produced += n; }
};

struct BackwardWriter {
    char* end;
    char* at;  // writes go just before this
    uint64_t rest() const { return static_cast<uint64_t>(end - at); }
    void byte(Byte c) { *--at = static_cast<char>(c); }
    void spaces(uint64_t n) {
        at -= n;
        std::memset(at, ' ', n);
    }
};

uint64_t measure(const Byte* start, const Byte* end) {
    MeasureSink sink;
    walk_line_backwards(start, end, sink);
    return sink.produced;
}

// ---- the pass --------------------------------------------------------------

// Line feeds reach the output only in runs of plain bytes: every one inside
// an aligned part is the second byte of a code, and codes write none.
struct Counter {
    uint64_t size = 0;
    uint64_t line_feeds = 0;
    const ByteKernels& kernels = byte_kernels();
    // Takes the run of plain bytes from p up to the next escape; returns its end.
    const char* plain_run(const char* p, const char* end) {
        const char* stop = kernels.find_first_of(p, end, escapes, line_feeds);
        size += static_cast<uint64_t>(stop - p);
        return stop;
    }
    void byte(Byte) { ++size; }
    void spaces(uint64_t n) { size += n; }
    void aligned(const Byte* start, const Byte* end) { size += measure(start, end); }
    void aligned_plain(uint64_t spaces, const Byte*, uint64_t rest) { size += spaces + rest; }
};

struct Writer {
    char* out;
    const char* out_end;  // the end of the target block
    const ByteKernels& kernels = byte_kernels();
    const char* plain_run(const char* p, const char* end) {
        return kernels.copy_to_first_of(p, end, escapes, out, out_end);
    }
    void plain(const Byte* p, uint64_t n) {
        std::memcpy(out, p, n);
        out += n;
    }
    void byte(Byte c) { *out++ = static_cast<char>(c); }
    void spaces(uint64_t n) {
        std::memset(out, ' ', n);
        out += n;
    }
    void aligned(const Byte* start, const Byte* end) {
        char* part_end = out + measure(start, end);
        BackwardWriter writer{part_end, part_end};
        walk_line_backwards(start, end, writer);
        out = part_end;
    }
    void aligned_plain(uint64_t n, const Byte* rest, uint64_t length) {
        spaces(n);
        plain(rest, length);
    }
};

template <class Out>
void format_magazine(const char* source, uint64_t length, Out& out) {
    const char* const text_end = source + length;
    const Byte* p = reinterpret_cast<const Byte*>(source);
    for (;;) {
        p = reinterpret_cast<const Byte*>(out.plain_run(reinterpret_cast<const char*>(p), text_end));
        if (p == reinterpret_cast<const Byte*>(text_end)) return;
        Byte escape = p[0], second = p[1];
        if (second == 0) return;  // an escape character as the last byte
        if (escape == '^' && (second == 'C' || second == 'R')) {
            LineEnd line = line_end(p);
            if (line.codes_after) {
                out.aligned(p, line.end);
            } else {
                // The common title line: the rest is plain bytes.
                uint64_t rest = static_cast<uint64_t>(line.end - (p + 2));
                uint64_t spaces = second == 'C' ? centring_spaces(rest) : right_spaces(rest);
                out.aligned_plain(spaces, p + 2, rest);
            }
            p = line.end;
            continue;
        }
        if (escape != '^') {
            if (second == escape) out.byte(escape);
        } else if (second == 'F') {
            out.spaces(fixed_indent);
        } else if (second == '^') {
            out.byte('^');
        }
        p += 2;
    }
}
}  // namespace

FormatCount count_magazine_text(const char* source) {
    uint64_t length = std::strlen(source);
    Counter counter;
    format_magazine(source, length, counter);
    return {counter.size, 1 + counter.line_feeds, length};
}

uint64_t fill_magazine_text(const char* source, const FormatCount& count, char* target) {
    Writer writer{target, target + count.size + 1};
    format_magazine(source, count.source_length, writer);
    *writer.out = '\0';
    return static_cast<uint64_t>(writer.out - target);
}
