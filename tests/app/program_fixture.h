#pragma once
// Runs the whole program on the scripted backend, from its entry, in a
// temporary current directory that holds only what the test puts there; the
// data directory holds the shipped word list, which the program cannot start
// without.

#include <filesystem>

#include "app/program.h"
#include "platform/files/data_files.h"
#include "support/test_support.h"

class ProgramTest : public ScriptedTest {
protected:
    IsolatedDirectories places;
    const TempDir& dir = places.cwd_dir;  // the current directory

    void SetUp() override {
        ScriptedTest::SetUp();
        std::filesystem::path shipped_words = std::filesystem::path(LORIVANE_SOURCE_DATA_DIR) / "WORDS.RCG";
        if (std::filesystem::exists(shipped_words))
            std::filesystem::copy_file(shipped_words, std::filesystem::path(places.data_dir.path()) / "WORDS.RCG");
    }

    // Runs the program to its end; the script must be complete.
    ProgramResult run_program_to_end(const std::vector<std::string>& words) {
        ProgramResult result;
        run_to_end([&] { result = run_program(words); });
        return result;
    }
    // Runs the program until it waits for a key the script does not have;
    // the grid is then as the program left it at that wait.
    void run_program_until_keys_run_out(const std::vector<std::string>& words) {
        run_until_keys_run_out([&] { run_program(words); });
    }
    // What was on the screen while the program waited for key number n (from 0).
    const Frame& shown_at_key(size_t n) const { return backend.frames.at(backend.frame_of_key.at(n)); }
};

inline bool same_cells(const Frame& a, const Frame& b) { return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0; }
