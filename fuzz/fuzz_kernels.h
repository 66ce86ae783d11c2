#pragma once
// Runs a fuzz target's checks under every table of byte kernels the
// processor runs, the scalar one last, and leaves the best in use.

#include "encoding/kernels/byte_kernels.h"

template <class Check>
void for_each_byte_kernels(Check check) {
    for (const ByteKernels* kernels : available_byte_kernels()) {
        use_byte_kernels(*kernels);
        check(*kernels);
    }
    use_byte_kernels(*available_byte_kernels().front());
}
