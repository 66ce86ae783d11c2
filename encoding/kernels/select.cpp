#include <cstdlib>
#include <string_view>

#include "encoding/kernels/byte_kernels.h"
#include "encoding/kernels/scalar.h"
#ifdef LORIVANE_SSE2_KERNELS
#include "encoding/kernels/sse2.h"
#endif

namespace {
// The tables this processor runs, best first; the rest of the array unused.
struct Available {
    const ByteKernels* tables[2] = {};
    size_t count = 0;
};

Available find_available() {
    Available found;
#ifdef LORIVANE_SSE2_KERNELS
    if (__builtin_cpu_supports("ssse3")) found.tables[found.count++] = &sse2_byte_kernels;
#endif
    found.tables[found.count++] = &scalar_byte_kernels;
    return found;
}

const Available& available() {
    static const Available found = find_available();
    return found;
}

// The table LORIVANE_BYTE_KERNELS names when this processor runs it, or the
// best. The environment is read here rather than through platform/host.h:
// this room sits below the platform, and the choice is made once, on first
// use, before any caller could pass it in.
const ByteKernels* choose() {
    const char* wanted = std::getenv("LORIVANE_BYTE_KERNELS");
    for (const ByteKernels* kernels : available_byte_kernels())
        if (wanted && std::string_view(wanted) == kernels->name) return kernels;
    return available_byte_kernels().front();
}

const ByteKernels*& in_use() {
    static const ByteKernels* chosen = choose();
    return chosen;
}
}  // namespace

std::span<const ByteKernels* const> available_byte_kernels() {
    const Available& found = available();
    return {found.tables, found.count};
}

const ByteKernels& byte_kernels() { return *in_use(); }

void use_byte_kernels(const ByteKernels& kernels) { in_use() = &kernels; }
