/*
 * Runs copy_dos_text over a table of cases under each byte-kernel table the processor runs. It
 * checks that CR LF becomes LF, that Ctrl-Z ends the text and counts as read, and that nothing is
 * written past the room.
 */
#include "encoding/dos_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/each_byte_kernels.h"

namespace {
struct DosCase {
    const char* name;
    std::string from;
    size_t room;
    std::string text;  // written
    size_t read;
    bool ended;
};

void PrintTo(const DosCase& c, std::ostream* os) { *os << c.name; }

const std::string block = std::string(40, 'x');

// RoomUsedUpInsideBlocks: 40 x's, an LF and 9 x's fill the 50-byte room, taking 40 + 2 + 9 = 51
// source bytes. CtrlZAfterWholeBlocks reads 43 = 40 + CR LF + the Ctrl-Z.
const DosCase dos_cases[] = {
    {"CrLfBecomesLf", "ab\r\ncd", 10, "ab\ncd", 6, false},
    {"CtrlZEndsAndIsTaken",
     "ab\x1a"
     "cd",
     10, "ab", 3, true},
    {"CtrlZFirst", "\x1a", 10, "", 1, true},
    {"CtrlZRightAfterTheRoomIsFull", "ab\x1a", 2, "ab", 3, true},
    {"CarriageReturnsAfterAFullRoomStayUnread", "ab\r\r", 2, "ab", 2, false},
    {"RoomUsedUpInsideBlocks", block + "\r\n" + block, 50, block + "\n" + block.substr(0, 9), 51, false},
    {"CtrlZAfterWholeBlocks", block + "\r\n\x1a" + block, 200, block + "\n", 43, true},
};

class CopyDosText : public ::testing::TestWithParam<std::tuple<DosCase, const ByteKernels*>> {};
}  // namespace

TEST_P(CopyDosText, DropsCarriageReturnsAndEndsAtCtrlZ) {
    const auto& [c, kernels] = GetParam();
    const KernelsInUse in_use(kernels);
    // The 20 '#' bytes past the room act as a guard that must come back untouched.
    std::string to(c.room + 20, '#');
    const DosTextCopy copied = copy_dos_text(c.from.data(), c.from.size(), to.data(), c.room);
    EXPECT_EQ(to.substr(0, copied.written), c.text);
    EXPECT_EQ(copied.read, c.read);
    EXPECT_EQ(copied.ended, c.ended);
    EXPECT_EQ(to.substr(c.room), std::string(20, '#'));
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyDosText, each_case_with_byte_kernels(dos_cases),
                         case_with_byte_kernels_name<DosCase>);
