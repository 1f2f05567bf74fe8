/*
 * Tests decodeTerminalMouse, which reads one mouse report from a vector of input codes at a given
 * start index. It answers COMPLETE with the decoded report and the number of codes used, PARTIAL
 * when the codes so far could still become a report, and NONE otherwise. Two encodings are
 * covered: SGR, with decimal fields, and the older one of three single-byte values. Helpers build
 * the code vectors from text. One table-driven test covers single reports, and a second walks two
 * back-to-back reports by advancing the start by the returned length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/terminal/terminalMouse.h"

namespace {

using gv::MouseReportStart;
using gv::TerminalMouseReport;
namespace Mouse = gv::Mouse;

// Casts through unsigned char so bytes above 127 become 128 to 255 instead of negative ints;
// oldReport for column 200 makes byte 233, which would otherwise turn negative.
std::vector<int> codesOf(const std::string& text) {
    std::vector<int> codes;
    for (char c : text) {
        codes.push_back(static_cast<unsigned char>(c));
    }
    return codes;
}

// The old encoding: three bytes of 32 + value, cells counted from 1.
std::string oldReport(int button, int column, int row) {
    // Worked example: oldReport(0, 0, 5) yields ESC [ M followed by bytes 32, 33 and 38. The last
    // is 32 + 5 + 1, and it decodes back to the 0-based column 0, row 5.
    return std::string("\033[M") + static_cast<char>(32 + button) + static_cast<char>(32 + column + 1) +
           static_cast<char>(32 + row + 1);
}

// report and length are compared only when start is COMPLETE; the other cases leave them empty.
struct DecodeCase {
    const char* name;
    std::string input;
    MouseReportStart start;
    TerminalMouseReport report; // when COMPLETE
    std::size_t length;         // when COMPLETE
};

// Length counts the whole report, introducer included: "\033[<0;1;1M" is 9 codes, and a trailing
// 'q' still gives 9, so decoding stops at the final letter. SGR cells are 1-based, so column 10
// and row 5 become 9 and 4. Button 32 (drag) and 35 both read as MOVE with no button, 64 as WHEEL,
// and 4 as a Left press. An SGR run of 40 digits with no end is NONE rather than PARTIAL, so a
// report cut short is only waited on up to some length.
const DecodeCase CASES[] = {
    // SGR: M for a press or a move, m for a release, which names its button.
    {"sgr left press",
     "\033[<0;1;1M",
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::PRESS, Mouse::Left, 0, 0},
     9},
    {"sgr middle press",
     "\033[<1;10;5M",
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::PRESS, Mouse::Middle, 9, 4},
     10},
    {"sgr right release",
     "\033[<2;3;4m",
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::RELEASE, Mouse::Right, 2, 3},
     9},
    {"sgr left release",
     "\033[<0;3;4m",
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::RELEASE, Mouse::Left, 2, 3},
     9},
    {"sgr move, no button",
     "\033[<35;7;2M",
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::MOVE, Mouse::NoButton, 6, 1},
     10},
    {"sgr drag with left",
     "\033[<32;7;2M",
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::MOVE, Mouse::NoButton, 6, 1},
     10},
    {"sgr wheel",
     "\033[<64;7;2M",
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::WHEEL, Mouse::NoButton, 6, 1},
     10},
    {"sgr shift-click keeps its button",
     "\033[<4;2;2M",
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::PRESS, Mouse::Left, 1, 1},
     9},
    // Columns the old encoding cannot carry.
    {"sgr column 300",
     "\033[<0;300;2M",
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::PRESS, Mouse::Left, 299, 1},
     11},
    {"sgr followed by a key",
     "\033[<0;1;1Mq",
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::PRESS, Mouse::Left, 0, 0},
     9},
    // The old encoding: a release never says which button.
    {"old left press",
     oldReport(0, 0, 5),
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::PRESS, Mouse::Left, 0, 5},
     6},
    {"old right press",
     oldReport(2, 4, 1),
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::PRESS, Mouse::Right, 4, 1},
     6},
    {"old release",
     oldReport(3, 4, 5),
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::RELEASE, Mouse::NoButton, 4, 5},
     6},
    {"old move",
     oldReport(35, 4, 5),
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::MOVE, Mouse::NoButton, 4, 5},
     6},
    {"old column 200",
     oldReport(0, 200, 5),
     MouseReportStart::COMPLETE,
     {TerminalMouseReport::PRESS, Mouse::Left, 200, 5},
     6},
    // Cut short: more may come.
    {"escape alone", "\033", MouseReportStart::PARTIAL, {}, 0},
    {"introducer", "\033[", MouseReportStart::PARTIAL, {}, 0},
    {"old, two values", "\033[M !", MouseReportStart::PARTIAL, {}, 0},
    {"sgr, two numbers", "\033[<0;12", MouseReportStart::PARTIAL, {}, 0},
    {"sgr, after a separator", "\033[<0;12;", MouseReportStart::PARTIAL, {}, 0},
    // Not a report.
    {"a letter", "q", MouseReportStart::NONE, {}, 0},
    {"escape then a letter", "\033q", MouseReportStart::NONE, {}, 0},
    {"another sequence", "\033[A", MouseReportStart::NONE, {}, 0},
    {"sgr with two numbers only", "\033[<0;12M", MouseReportStart::NONE, {}, 0},
    {"sgr with an empty number", "\033[<0;;3M", MouseReportStart::NONE, {}, 0},
    {"sgr with four numbers", "\033[<0;1;2;3M", MouseReportStart::NONE, {}, 0},
    {"sgr with a letter inside", "\033[<0;1x;2M", MouseReportStart::NONE, {}, 0},
    {"sgr that never ends", "\033[<" + std::string(40, '1'), MouseReportStart::NONE, {}, 0},
};

TEST(TerminalMouseTest, DecodesBothEncodingsAndTellsPartsFromOtherInput) {
    for (const DecodeCase& c : CASES) {
        TerminalMouseReport report;
        std::size_t length = 0;
        // Each case decodes from index 0, with length reset to 0 beforehand.
        EXPECT_EQ(gv::decodeTerminalMouse(codesOf(c.input), 0, report, length), c.start) << c.name;
        if (c.start == MouseReportStart::COMPLETE) {
            // Prints the decoded fields, so a mismatch shows what came out; the comparison relies
            // on TerminalMouseReport having operator==.
            EXPECT_EQ(report, c.report) << c.name << ": action " << report.action << " button "
                                        << report.button << " at " << report.column << "," << report.row;
            EXPECT_EQ(length, c.length) << c.name;
        }
    }
}

// Codes: "ab", then a 9-code SGR report at index 2, then a 6-code old report at index 11. Start 1
// lands on 'b' and gives NONE. Start 2 gives a right press at 4,5 with length 9. Then 2 + 9 = 11
// reaches the old report, a left press at 1,2; the sum is taken before the call overwrites length.
TEST(TerminalMouseTest, DecodesFromAnyStartInTheCodes) {
    const std::vector<int> codes = codesOf("ab\033[<2;5;6M" + oldReport(0, 1, 2));
    TerminalMouseReport report;
    std::size_t length = 0;
    EXPECT_EQ(gv::decodeTerminalMouse(codes, 1, report, length), MouseReportStart::NONE);
    ASSERT_EQ(gv::decodeTerminalMouse(codes, 2, report, length), MouseReportStart::COMPLETE);
    EXPECT_EQ(report, (TerminalMouseReport{TerminalMouseReport::PRESS, Mouse::Right, 4, 5}));
    ASSERT_EQ(gv::decodeTerminalMouse(codes, 2 + length, report, length), MouseReportStart::COMPLETE);
    EXPECT_EQ(report, (TerminalMouseReport{TerminalMouseReport::PRESS, Mouse::Left, 1, 2}));
}

} // namespace
