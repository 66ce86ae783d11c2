/*
 * Defines the requester's shared buffers, and a reset that empties them all.
 */
#include "requester/requester_buffers.h"

char path_buf[requester_path_capacity];
char mask_buf[requester_mask_capacity];
char name_buf[requester_name_capacity];
char full_name[requester_path_capacity + requester_name_capacity];

void reset_requester_buffers() { path_buf[0] = mask_buf[0] = name_buf[0] = full_name[0] = '\0'; }
