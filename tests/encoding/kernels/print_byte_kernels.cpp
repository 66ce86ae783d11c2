// Prints the name of the byte kernels' table in use: the choice as this
// process's environment made it.
#include <cstdio>

#include "encoding/kernels/byte_kernels.h"

int main() {
    std::printf("%s\n", byte_kernels().name);
    return 0;
}
