// Where the programs find the ICU module, and that a program loads it only
// for a character that needs it. Each case runs a copy of a small program
// outside the build tree, as an installed program runs, with the module
// where an install puts it or nowhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_process.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {
struct ModuleCase {
    const char* name;
    const char* text;  // UTF-8
    bool module_installed;
    int exit_status;
    const char* out;  // code page 437
};

void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.name; }

// "ő" has no glyph of its own (ICU takes its accent off); "é", "½" and the
// curly quotes have one or an ASCII form without ICU.
const ModuleCase module_cases[] = {
    {"ascii_needs_no_module", "plain words", false, 0, "plain words"},
    {"glyphs_and_quotes_need_no_module", "caf\xC3\xA9 \xC2\xBD \xE2\x80\x9Cyes\xE2\x80\x9D", false, 0,
     "caf\x82 \xAB \"yes\""},
    {"accent_taken_off_by_the_installed_module", "Erd\xC5\x91s", true, 0, "Erdos"},
    {"accent_without_the_module_ends_the_program", "Erd\xC5\x91s", false, 127, ""},
};

class IcuModule : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(IcuModule, FoundWhereInstalledAndLoadedOnlyWhenNeeded) {
    const ModuleCase& c = GetParam();
    TempDir prefix;
    const fs::path bin = fs::path(prefix.path()) / "bin";
    fs::create_directories(bin);
    const std::string probe = (bin / "icu_module_probe").string();
    fs::copy_file(ICU_MODULE_PROBE, probe);

    const std::string place = run_process({probe, "places"}).out;
    ASSERT_EQ(place.find('\n'), place.size() - 1) << "outside the build tree, one place only:\n" << place;
    const fs::path installed = place.substr(0, place.size() - 1);
    ASSERT_EQ(installed.string().rfind(prefix.path() + "/", 0), 0u) << installed;
    if (c.module_installed) {
        fs::create_directories(installed.parent_path());
        fs::copy_file(ICU_MODULE, installed);
    }

    const ProcessResult run = run_process({probe, c.text});
    EXPECT_EQ(run.exit_status, c.exit_status) << run.err;
    EXPECT_EQ(run.out, c.out);
    if (c.exit_status == 127)
        EXPECT_EQ(run.err, probe + ": error while loading shared libraries: " + installed.string() +
                               ": cannot open shared object file: No such file or directory\n");
    else
        EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, IcuModule, ::testing::ValuesIn(module_cases),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
