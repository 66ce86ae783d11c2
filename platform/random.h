#pragma once
// The program's pseudo-random generator: values from 0 to 32767.

#include <cstdint>

void random_seed(uint32_t seed);
int random_next();  // 0 to 32767
