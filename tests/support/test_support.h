#pragma once
// Shared test helpers: a fixture that runs the program's code on the scripted
// backend, grid read-back, and temporary directories on the real file system.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted/scripted_platform.h"
#include "screen/screen.h"

// Installs a fresh scripted backend and a blank colour screen for each test.
class ScriptedTest : public ::testing::Test {
protected:
    ScriptedPlatform backend;
    void SetUp() override;
    void TearDown() override;

    // For a test that runs the code again, case after case: the recorded
    // frames and the frame shown at each key forgotten, so the next run's
    // frames count from the start.
    void forget_frames();
    // As forget_frames, with the blank screen the test started from.
    void start_over();

    // Runs `body` until it asks for a key the script does not have. Fails the
    // test when `body` returns instead.
    template <class Body>
    void run_until_keys_run_out(Body&& body) {
        try {
            body();
            ADD_FAILURE() << "expected the code to wait for another key, but it returned";
        } catch (const ScriptEnded&) {}
    }

    // Runs `body` to its end. Fails the test when it asks for a key the
    // script does not have.
    template <class Body>
    void run_to_end(Body&& body) {
        try {
            body();
        } catch (const ScriptEnded& e) {
            ADD_FAILURE() << "the script ran out: " << e.what();
        }
    }
};

// The blank screen every test starts from: spaces in 0x07.
void clear_screen_cells();

// Reading the screen layer's grid (1-based positions).
std::string row_text(int row, int column = 1, int width = grid_columns);
uint8_t char_at(int column, int row);
uint8_t attr_at(int column, int row);
// True when every cell of the rectangle has `attr`.
bool rect_has_attr(int column, int row, int width, int height, uint8_t attr);

// Reading a frame the scripted backend recorded (1-based positions).
std::string frame_row_text(const Frame& frame, int row, int column = 1, int width = grid_columns);
// True when some row of the frame contains `text`.
bool frame_shows(const Frame& frame, const std::string& text);

// A snapshot of the whole grid, to compare before and after.
struct GridSnapshot {
    Cell cells[grid_rows][grid_columns];
    bool operator==(const GridSnapshot&) const;
};
GridSnapshot snapshot_grid();

// A file's bytes as they are on disk; empty when it cannot be read.
std::string file_bytes(const std::string& path);
// The lines of a text, without their line feeds.
std::vector<std::string> lines_of(const std::string& text);

// A temporary directory, removed with its contents at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return dir; }
    // Writes `bytes` into a file of the directory and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string dir;
};

// Changes the current directory for the life of the guard.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& path);
    ~CurrentDirectory();

private:
    std::string previous;
};

// The data directories the program searches, set for the life of the guard:
// none, for a test of folder listings that must not see the shipped samples
// folder offered in them.
class DataDirectories {
public:
    explicit DataDirectories(std::vector<std::string> dirs);
    ~DataDirectories();
    DataDirectories(const DataDirectories&) = delete;
    DataDirectories& operator=(const DataDirectories&) = delete;

private:
    std::vector<std::string> saved;
};

// A temporary current directory and one data directory of the test's own,
// for the life of the guard: the program finds only the files a test puts
// there, never the shipped ones by accident.
class IsolatedDirectories {
public:
    IsolatedDirectories();
    ~IsolatedDirectories();
    IsolatedDirectories(const IsolatedDirectories&) = delete;
    IsolatedDirectories& operator=(const IsolatedDirectories&) = delete;

    TempDir cwd_dir;
    TempDir data_dir;

private:
    std::vector<std::string> saved_data_directories;
    CurrentDirectory cwd;
};
