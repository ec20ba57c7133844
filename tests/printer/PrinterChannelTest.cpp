/*
 * Drives the printer channel's character, text, tab and line-end functions against a headless
 * platform and compares the recorded bytes with the column count. Each test gets a fresh fixture,
 * so the count starts at zero. The order of calls inside a test matters, because what is sent next
 * depends on the count left by earlier output.
 */
#include "printer/PrinterChannel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "records/ProgramContext.h"

namespace almanor {
namespace {

struct PrinterChannelTest : ::testing::Test {
  HeadlessPlatform platform;
  ProgramContext ctx{platform.Services()};
  const std::string& bytes = platform.printer.bytes;
  int Column() const { return ctx.printerChannel.column; }
  void Characters(std::string_view text) {
    // The cast keeps codes above 127 positive, so \xF8 arrives as 248 and not as a negative char.
    for (char c : text) PrinterCharacter(ctx, static_cast<std::uint8_t>(c));
  }
};

TEST_F(PrinterChannelTest, TheEightiethPrintableCharacterEndsTheLine) {
  Characters(std::string(79, 'x'));
  EXPECT_EQ(Column(), 79);
  EXPECT_EQ(bytes, std::string(79, 'x'));
  Characters("y");
  EXPECT_EQ(bytes, std::string(79, 'x') + "y\r\n");
  EXPECT_EQ(Column(), 0);
}

TEST_F(PrinterChannelTest, CharactersBelowBlankAreSentButNotCounted) {
  Characters(std::string(79, 'x') + "\x01\x1B\xF8");
  EXPECT_EQ(bytes, std::string(79, 'x') + "\x01\x1B\xF8\r\n") << "code 248 counts, codes 1 and 27 do not";
}

TEST_F(PrinterChannelTest, CarriageReturnIsAlwaysFollowedByLineFeed) {
  Characters("ab\rc");
  EXPECT_EQ(bytes, "ab\r\nc");
  EXPECT_EQ(Column(), 1);
  PrinterLineEnd(ctx);
  EXPECT_EQ(bytes, "ab\r\nc\r\n");
  Characters("\n");
  EXPECT_EQ(Column(), 0) << "a line feed alone leaves the count";
}

TEST_F(PrinterChannelTest, BackspaceTakesOneOffButNeverGoesBelowZero) {
  Characters("ab\b");
  EXPECT_EQ(Column(), 1);
  Characters("\b\b");
  EXPECT_EQ(Column(), 0);
  EXPECT_EQ(bytes, "ab\b\b\b");
}

TEST_F(PrinterChannelTest, ATextThatDoesNotFitTheStartedLineGoesToTheNextOne) {
  Characters(std::string(75, 'x'));
  PrinterText(ctx, "12345");  // exactly the five columns left
  EXPECT_EQ(bytes, std::string(75, 'x') + "12345\r\n");
  // Clearing empties the record, not the count, which is already 0 because the fifth digit filled
  // column 80.
  platform.printer.bytes.clear();
  Characters(std::string(75, 'x'));
  // 75 + 6 = 81 passes column 80, so the line end comes before the text and not inside it.
  PrinterText(ctx, "123456");
  EXPECT_EQ(bytes, std::string(75, 'x') + "\r\n123456");
  platform.printer.bytes.clear();
  PrinterLineEnd(ctx);
  PrinterText(ctx, std::string(85, 'y'));  // on an empty line even a long text starts at once
  EXPECT_EQ(bytes.substr(0, 4), "\r\nyy");
}

TEST_F(PrinterChannelTest, TabSendsBlanksUpToTheColumnOrStartsANewLine) {
  PrinterTab(ctx, 4);
  PrinterText(ctx, "ab");
  PrinterTab(ctx, 6);  // already in column 6: nothing
  PrinterText(ctx, "c");
  // Column 7 is next and lies past column 3, so a line end and two blanks come first.
  PrinterTab(ctx, 3);
  PrinterText(ctx, "d");
  EXPECT_EQ(bytes, "   abc\r\n  d");
}

TEST_F(PrinterChannelTest, TheChannelOpensOnceOnTheNamedDevice) {
  OpenPrinterChannel(ctx, "LPT1:");
  OpenPrinterChannel(ctx, "LPT1:");
  PrinterText(ctx, "a");
  EXPECT_EQ(platform.printer.openedDevices, (std::vector<std::string>{"LPT1:"}));
}

}  // namespace
}  // namespace almanor
