#pragma once
// The box that tells why a chosen file could not be read.

// Shows "** CANNOT READ FILE **" with the system's words for `error_number`
// (an errno) in the out-of-memory box's style and place, and waits for Space.
void show_cannot_read_box(int error_number);
