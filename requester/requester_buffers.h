#pragma once
// The directory, mask and name the file requester last showed, shared by
// every exercise so that the requester opens where the user left it.

#include "requester/file_requester.h"

extern char path_buf[requester_path_capacity];
extern char mask_buf[requester_mask_capacity];
extern char name_buf[requester_name_capacity];
// path_buf and name_buf joined: the file to load.
extern char full_name[requester_path_capacity + requester_name_capacity];

// Empties every buffer.
void reset_requester_buffers();
