/*
 * Checks the screen copy from the printer check to the closing form feed. The fixture draws a
 * framed screen with known texts, then the tests call ScreenPrint, PrinterStatus or PlainFrame
 * directly and compare screen cells, status probes, recorded bytes and jobs. Printer state and
 * queued keys have to be set before the call, since ScreenPrint runs through its messages and
 * output without returning to the test.
 */
#include "printer/ScreenPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ScreenKit.h"
#include "printer/PlainFrame.h"
#include "printer/PrinterReady.h"
#include "tests/support/ProgramRun.h"

namespace almanor {
namespace {

using testing::ProgramRun;

constexpr std::string_view TurnPrinterOn = "Turn Printer ON! (Press <Return>)";
constexpr std::uint8_t Off = 0x00;

struct ScreenPrintTest : ::testing::Test {
  ProgramRun run;
  // These references are bound to parts of run, so run has to stay declared above them: members
  // are initialised in declaration order.
  HeadlessPlatform& p = run.platform;
  ProgramContext& ctx = run.ctx;

  void SetUp() override {
    ctx.texts = {"Almanor -- v 1.03", "Maker", "Notice of nineteen", "Street", "Town"};
    // With the chime off the speaker log stays empty, which one test checks; the test that counts
    // tune entries switches it on itself.
    ctx.chimeSwitch = false;
    ScreenFrame(ctx);
    // Attribute 7 (light on black) is still in effect when the copy starts, and the redrawn frame
    // is expected to take it.
    ctx.platform.console.SelectColours(7, 0);
    ctx.platform.console.PlaceCursor(10, 5);
    ctx.platform.console.Print("Body text", false);
    ctx.platform.console.PlaceCursor(25, 1);
    ctx.platform.console.Print("status row", false);
  }
  // A printed line: blanks up to the column, then the text, then the line end.
  static std::string Centred(std::string_view text, int column) {
    // The column counts from 1. A column of 0 would turn into a huge size in the cast, so callers
    // must pass at least 1.
    return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text) + "\r\n";
  }
};

TEST_F(ScreenPrintTest, CopiesTwentyFourRowsWithAPlainFrameThenTheFooterAndAFormFeed) {
  ScreenPrint(ctx);
  std::string expected = "\r\n\r\n";
  // 1 + 77 + 1 characters and a closing blank make 80, a full printed line.
  const std::string edge = "*" + std::string(77, '-') + "* ";
  for (int row = 1; row <= 24; ++row) {
    // Rows are read after the copy, when the frame has already been redrawn in plain characters,
    // so they match what was sent.
    const std::string line = p.RowText(row);
    if (row == 1 || row == 4) {
      EXPECT_EQ(line, edge) << "row " << row;
    } else if (row == 2 || row == 3) {
      EXPECT_EQ(line[0], '|');
      EXPECT_EQ(line[78], '|');
    }
    expected += line + "\r\n";
  }
  EXPECT_NE(expected.find("Almanor -- v 1.03"), std::string::npos);
  EXPECT_NE(expected.find("    Body text"), std::string::npos);
  expected += " \r\n \r\n";
  // The expected columns fit 40 minus half the length, with halves rounded to the even number: 17
  // gives 40 - 8 = 32, 18 gives 40 - 9 = 31, and 19, in the next test, gives 40 - 10 = 30.
  expected += Centred("Almanor -- v 1.03", 32);  // 17 characters: column 32
  expected += " \r\n";
  expected += Centred("by Maker, Town", 33);
  expected += " \r\n";
  expected += Centred("Notice of nineteen", 31);
  expected += "\f";
  EXPECT_EQ(p.printer.bytes, expected);
  EXPECT_EQ(p.printer.jobs, (std::vector<std::string>{expected})) << "one job, ended after the form feed";
  EXPECT_EQ(p.printer.probes, (std::vector<std::uint8_t>{' ', 8})) << "the probes are no output";
  EXPECT_EQ(p.RowText(25), std::string(80, ' ')) << "the status row is blanked and not copied";
  EXPECT_EQ(p.Attribute(1, 1), 7) << "the plain frame takes the colour in effect";
}

TEST_F(ScreenPrintTest, TheFooterCentresEachLineOnItsOwnLength) {
  ctx.texts.programTitle = std::string(19, 'T');
  ScreenPrint(ctx);
  const std::string& bytes = p.printer.bytes;
  // Skips the two leading line ends (4 bytes) and 24 rows of 80 characters plus a line end (82
  // each), so the footer starts at byte 1972.
  const std::string footer = bytes.substr(2 * 2 + 24 * 82);
  EXPECT_EQ(footer.substr(0, 6), " \r\n \r\n");
  EXPECT_EQ(footer.substr(6, 29 + 19 + 2), Centred(std::string(19, 'T'), 30));
}

TEST_F(ScreenPrintTest, ACellBelowBlankIsSentButDoesNotCountTowardItsLine) {
  p.screen.WriteCell(5, 10, MakeCell(1, 7));
  ScreenPrint(ctx);
  const std::string& bytes = p.printer.bytes;
  // Two line ends and rows 1 to 4 come first: 4 + 4 * 82 = 332.
  const std::size_t row5 = 4 + 4 * 82;
  const std::string row6 = p.RowText(6);
  // Row 5 sends 80 characters but counts 79, so its line end is delayed by one character and lands
  // after the first cell of row 6.
  EXPECT_EQ(bytes.substr(row5, 80 + 1 + 2),
            p.RowText(5) + row6.substr(0, 1) + "\r\n")
      << "the first cell of row 6 completes the printed line";
}

TEST_F(ScreenPrintTest, StatusByteDecidesWithBusyAndAcknowledgeIgnored) {
  // The table fits one rule: the low six bits must equal 0x10. So 0xD0 passes because its top two
  // bits do not matter, while 0xB0 fails on bit 0x20 and 0x80 fails for lack of 0x10.
  const struct {
    std::uint8_t status;
    bool good;
  } cases[] = {{0x90, true},  {0x10, true},  {0xD0, true},  {0x50, true},  {0x80, false},
               {0x00, false}, {0xB0, false}, {0x98, false}, {0x91, false}, {0x92, false},
               {0x94, false}, {0xFF, false}};
  for (const auto& c : cases) {
    p.printer.status = c.status;
    p.printer.probes.clear();
    EXPECT_EQ(PrinterStatus(ctx, 1), c.good) << "status " << int(c.status);
    // A good status after the blank is followed by code 8, a backspace; a bad one ends the check
    // after the blank.
    const std::vector<std::uint8_t> asked = c.good ? std::vector<std::uint8_t>{' ', 8}
                                                   : std::vector<std::uint8_t>{' '};
    EXPECT_EQ(p.printer.probes, asked) << "status " << int(c.status);
  }
  EXPECT_TRUE(p.printer.bytes.empty());
}

TEST_F(ScreenPrintTest, APrinterOffThroughoutGetsThreeChecksAndNothingAtAll) {
  ctx.chimeSwitch = true;
  p.printer.status = Off;
  std::vector<std::string> messages;
  for (const char* key : {"\x1b", "n", "\r"}) {
    // Queued ahead of its key, so the message is read while the program still waits for that key.
    // Escape, n and Return all lead on to the next check or, after the third, to giving up.
    run.keys.Then([&] { messages.push_back(p.Text(23, 21, static_cast<int>(TurnPrinterOn.size()))); });
    run.keys.Type(key);
  }
  const auto before = p.screen.AllCells();
  ScreenPrint(ctx);
  EXPECT_EQ(messages, std::vector<std::string>(3, std::string(TurnPrinterOn)));
  EXPECT_TRUE(run.keys.Exhausted());
  EXPECT_EQ(ctx.printerDevice, " ");
  EXPECT_TRUE(p.printer.bytes.empty());
  EXPECT_TRUE(p.printer.jobs.empty());
  EXPECT_TRUE(p.printer.openedDevices.empty());
  EXPECT_EQ(p.printer.probes, std::vector<std::uint8_t>(3, ' '));
  EXPECT_EQ(p.speaker.log.size(), 3u * 6u) << "tune 9 before each message while the chime is on";
  EXPECT_EQ(p.RowText(23), std::string(80, ' '));
  EXPECT_TRUE(p.screen.AllCells() == before) << "the screen stays unchanged";
}

TEST_F(ScreenPrintTest, APrinterSwitchedOnAtTheMessageIsFoundReadyAtTheNextCheck) {
  p.printer.status = 0x30;  // out of paper
  // The status changes while the message is up, before Return is delivered. The first check
  // therefore fails on its blank, and the second sends blank and backspace.
  run.keys.Then([&] { p.printer.status = LoggingPrinter::ReadyStatus; });
  run.keys.Return();
  ScreenPrint(ctx);
  EXPECT_EQ(ctx.printerDevice, "LPT1:");
  ASSERT_EQ(p.printer.jobs.size(), 1u);
  EXPECT_EQ(p.printer.jobs[0].substr(0, 4), "\r\n\r\n");
  EXPECT_EQ(p.printer.probes, (std::vector<std::uint8_t>{' ', ' ', 8}));
  EXPECT_TRUE(p.speaker.log.empty()) << "the chime is off";
}

TEST_F(ScreenPrintTest, APrinterFailingMidCopyIsStillHandedTheWholeJob) {
  p.printer.failsAfter = 100;
  ScreenPrint(ctx);
  ASSERT_EQ(p.printer.failedJobs.size(), 1u);
  EXPECT_EQ(p.printer.failedJobs, p.printer.jobs);
  EXPECT_EQ(p.printer.jobs[0].back(), '\f');
}

TEST_F(ScreenPrintTest, PlainFrameDrawsCornersSidesAndEdges) {
  ctx.platform.console.SelectColours(14, 1);
  // The arguments are left and right column, then top and bottom row, whereas Text takes the row
  // first.
  PlainFrame(ctx.platform.console, 3, 8, 10, 13);
  EXPECT_EQ(p.Text(10, 3, 6), "*----*");
  EXPECT_EQ(p.Text(11, 3, 6), "|    |");
  EXPECT_EQ(p.Text(12, 3, 6), "|    |");
  EXPECT_EQ(p.Text(13, 3, 6), "*----*");
  // Background 1 in the high four bits and foreground 14 in the low four: 1 * 16 + 14 = 0x1E.
  EXPECT_EQ(p.Attribute(13, 8), 0x1E);
  EXPECT_EQ(p.Text(10, 9, 1), " ");
}

}  // namespace
}  // namespace almanor
