#pragma once
// Where the shipped data files (title image, word list) are found: the
// current directory first, then the data directories.

#include <string>
#include <vector>

// Directories searched after the current directory, in order. Starts as
// standard_data_directories(); tests may replace it.
extern std::vector<std::string> data_directories;

// $LORIVANE_DATA_DIR when set; the data folder of an installed copy, found
// from the running executable's own place, so an install into any prefix
// works without reconfiguring; and the source tree's data/ only when the
// executable runs from the build tree it was built in.
std::vector<std::string> standard_data_directories();

// The path to open for `name`: "name" itself when it is a regular file in the
// current directory, else the first data directory that holds it as one,
// else empty. A pipe or folder of that name counts as missing: opening a pipe
// would wait for a writer. Open the path with open_regular_file (files.h),
// which also refuses what was put in the file's place since.
std::string find_data_file(const std::string& name);

// The places find_data_file looks, for messages: "." and each data directory.
std::vector<std::string> data_search_places();

// The folder of shipped sample articles and texts: "samples" in the first data
// directory that has one, as an absolute path with links resolved and a final
// "/"; empty when there is none.
std::string samples_directory();
