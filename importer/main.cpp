/*
 * Program entry that passes the arguments to import_main and returns its result as the exit
 * status.
 */
#include "importer/command_line.h"

int main(int argc, char** argv) { return import_main(argc, argv); }
