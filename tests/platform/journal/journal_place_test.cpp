// Where the journal is: the switch and the environment.

#include <gtest/gtest.h>

#include "platform/journal/journal_place.h"

namespace {

// One case: the switch, the journal environment value and the state home go in; whether a journal
// is asked for and its path come out, with the home fixed at "/home/reader".
struct PlaceCase {
    const char* name;
    bool switch_given;
    const char* env_journal;
    const char* xdg_state_home;
    bool asked;
    const char* path;
};

// gtest prints a failing parameter by its name alone.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class JournalPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(JournalPlace, FollowsTheSwitchAndTheEnvironment) {
    const PlaceCase& c = GetParam();
    const JournalRequest r = journal_request(c.switch_given, c.env_journal, c.xdg_state_home, "/home/reader");
    EXPECT_EQ(r.asked, c.asked);
    EXPECT_EQ(r.path, c.path);
}

// Per these cases: the switch or "1" asks with the default path under the state home, or under
// home/.local/state when the state home is unset or relative. An empty value or "0" asks for
// nothing unless the switch is given, and any other value is the path itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalPlace,
    ::testing::Values(PlaceCase{"NotAsked", false, nullptr, "/state", false, ""},
                      PlaceCase{"Switch", true, nullptr, "/state", true, "/state/lorivane/journal.sqlite3"},
                      PlaceCase{"EnvironmentOne", false, "1", nullptr, true,
                                "/home/reader/.local/state/lorivane/journal.sqlite3"},
                      PlaceCase{"EnvironmentEmpty", false, "", "/state", false, ""},
                      PlaceCase{"EnvironmentZero", false, "0", "/state", false, ""},
                      PlaceCase{"SwitchWinsOverZero", true, "0", "/state", true, "/state/lorivane/journal.sqlite3"},
                      PlaceCase{"EnvironmentPath", false, "/tmp/mine.db", "/state", true, "/tmp/mine.db"},
                      PlaceCase{"SwitchAndPath", true, "/tmp/mine.db", nullptr, true, "/tmp/mine.db"},
                      PlaceCase{"RelativeStateHomeIgnored", true, nullptr, "state", true,
                                "/home/reader/.local/state/lorivane/journal.sqlite3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
