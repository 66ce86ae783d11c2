#pragma once
// The PC keyboard's US layout.

#include <cstdint>

// The scan code of the key that types the printable ASCII character c,
// shifted or not; 0 when no key does.
uint8_t us_scan_code(char c);
