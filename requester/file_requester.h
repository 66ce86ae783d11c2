#pragma once
// The modal dialog through which the user picks a file to load.

#include <cstdint>

constexpr int requester_path_capacity = 152;  // path buffer: 150 typed + separator + NUL
constexpr int requester_mask_capacity = 16;
constexpr int requester_name_capacity = 256;  // file names of the file system, not only short ones

// On return key_scan is Enter (a file was chosen: path ends with the
// separator, mask is the mask in force, filename the chosen name) or Esc
// (cancelled; the three buffers are unchanged).
void run_file_requester(int column, int row, uint8_t attribute, uint8_t highlight, char* path, char* mask,
                        char* filename, const char* title, bool mask_editable);
