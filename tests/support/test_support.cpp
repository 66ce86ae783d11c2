/*
 * Implements the shared test helpers. It covers the scripted fixture's setup and reset, and
 * 1-based reads of the screen grid and of recorded frames. It also holds scope guards that create
 * temporary directories or swap the current directory and the data directory list. Each guard puts
 * the old value back in its destructor.
 */
#include "support/test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/files/data_files.h"
#include "screen/keys.h"

// mono_switch, key_scan, key_char and the grid are reset before screen_init, so no test starts
// from what an earlier one left.
void ScriptedTest::SetUp() {
    install_platform(&backend);
    mono_switch = false;
    key_scan = key_char = 0;
    clear_screen_cells();
    screen_init();
}

// The backend is uninstalled here so nothing reaches it once the fixture is gone.
void ScriptedTest::TearDown() { install_platform(nullptr); }

void ScriptedTest::forget_frames() {
    backend.frames.clear();
    backend.frame_of_key.clear();
}

void ScriptedTest::start_over() {
    clear_screen_cells();
    forget_frames();
}

void clear_screen_cells() {
    for (auto& row : screen_cells)
        for (Cell& cell : row) cell = {' ', 0x07};
}

// Reading stops at the grid's last column, so a width running past the edge gives a shorter
// string: starting at grid_columns - 1 with width 5 yields two characters.
std::string row_text(int row, int column, int width) {
    std::string text;
    for (int c = column; c < column + width && c <= grid_columns; ++c)
        text += static_cast<char>(screen_cells[row - 1][c - 1].ch);
    return text;
}

uint8_t char_at(int column, int row) { return screen_cells[row - 1][column - 1].ch; }

uint8_t attr_at(int column, int row) { return screen_cells[row - 1][column - 1].attr; }

// A rectangle of zero width or height passes.
bool rect_has_attr(int column, int row, int width, int height, uint8_t attr) {
    for (int r = row; r < row + height; ++r)
        for (int c = column; c < column + width; ++c)
            if (attr_at(c, r) != attr) return false;
    return true;
}

// Every byte of every cell is compared, attributes included.
bool GridSnapshot::operator==(const GridSnapshot& other) const {
    return std::memcmp(cells, other.cells, sizeof cells) == 0;
}

GridSnapshot snapshot_grid() {
    GridSnapshot snap;
    std::memcpy(snap.cells, screen_cells, sizeof snap.cells);
    return snap;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lorivane-test-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, hence the writable buffer; without a directory no test
    // can go on, so it aborts.
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(dir, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    std::string path = dir + "/" + name;
    // A failed write goes unreported; the path is returned all the same.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

CurrentDirectory::CurrentDirectory(const std::string& path) : previous(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
}

CurrentDirectory::~CurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
}

DataDirectories::DataDirectories(std::vector<std::string> dirs)
    : saved(std::exchange(data_directories, std::move(dirs))) {}

DataDirectories::~DataDirectories() { data_directories = saved; }

// Members start in declaration order, so data_dir exists before its path is installed and cwd_dir
// exists before cwd moves into it. On teardown cwd, declared last, restores the old directory
// before either TempDir is removed.
IsolatedDirectories::IsolatedDirectories()
    : saved_data_directories(std::exchange(data_directories, {data_dir.path()})), cwd(cwd_dir.path()) {}

IsolatedDirectories::~IsolatedDirectories() { data_directories = saved_data_directories; }

std::string frame_row_text(const Frame& frame, int row, int column, int width) {
    std::string text;
    for (int c = column; c < column + width && c <= grid_columns; ++c)
        text += static_cast<char>(frame.cells[row - 1][c - 1].ch);
    return text;
}

// The search goes row by row, so text split across two rows is not found.
bool frame_shows(const Frame& frame, const std::string& text) {
    for (int row = 1; row <= grid_rows; ++row)
        if (frame_row_text(frame, row).find(text) != std::string::npos) return true;
    return false;
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A trailing line feed adds no empty line, while a last line without one is kept: "a\n\nb" gives
// a, an empty line, b.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
