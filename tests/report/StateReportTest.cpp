/*
 * Runs the whole program with typed keys, picks the state report from the main menu and compares
 * the printed job with pages built here. Helpers split a job at its form feeds and a page at its
 * line ends, while PrintedLine and StateRow assemble the expected lines from the same loaded facts
 * and number pictures. Other tests repeat the report in one run, or give it a printer that is not
 * ready or that fails on the way.
 */
#include "report/StateReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facts/StateLoader.h"
#include "kit/FormatPicture.h"
#include "kit/ScreenKit.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenChecks.h"

namespace almanor {
namespace {

using testing::ProgramRun;

// Builds a printed line by putting each text at its column (counted from 1).
struct PrintedLine {
  std::string text;
  // Pads with blanks up to the column before, then appends. Pieces must be added from left to
  // right without overlap, since resize also cuts: a piece placed at column 5 on a line of 10
  // characters would drop all but the first 4.
  PrintedLine& At(int column, std::string_view piece) {
    text.resize(static_cast<std::size_t>(column - 1), ' ');
    text += piece;
    return *this;
  }
};

std::vector<std::string> Lines(std::string_view page) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = page.find("\r\n", start)) != std::string_view::npos; start = end + 2)
    lines.emplace_back(page.substr(start, end - start));
  // Text after the last line end is left out of the result, so this check is what reports it. An
  // empty page gives no lines and passes.
  EXPECT_EQ(start, page.size()) << "every line of a page ends with a line end";
  return lines;
}

// The pages of one report: the bytes between its form feeds.
std::vector<std::string> Pages(const std::string& job) {
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t end; (end = job.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(job.substr(start, end - start));
  // As with Lines, a tail after the last form feed is not returned but fails here.
  EXPECT_EQ(start, job.size()) << "the report ends with its form feed";
  return pages;
}

std::string HeadingOne() { return PrintedLine{}.At(49, "Pop.").At(55, "Date Entered").At(70, "Area").text; }
std::string HeadingTwo() {
  return PrintedLine{}
      .At(4, "Name -----------").At(21, "Capital -------").At(38, "Pop. 1990").At(49, "Rank")
      .At(57, "As State").At(70, "Rank").At(76, "Abv").text;
}

struct StateReportTest : ::testing::Test {
  ProgramRun run;
  HeadlessPlatform& p = run.platform;

  std::string StateRow(std::int16_t state) {
    // The loader overwrites the context's stateFacts, and f refers to them, so a row has to be
    // finished before the next state is loaded. The tests build rows after the run has ended.
    StateLoader(run.ctx, state);
    const StateFacts& f = run.ctx.stateFacts;
    // The ten-character population picture starts at column 37, so its digits end at column 46.
    // The area rank is held as text and needs stoi before it can be formatted.
    return PrintedLine{}
        .At(4, f.name).At(21, f.capital).At(37, FormatPicture("##,###,###", f.population))
        .At(50, FormatPicture("##", f.populationRank)).At(55, f.admittedOn + ", " + f.admittedYear)
        .At(71, FormatPicture("##", std::stoi(f.landAreaRank))).At(76, f.abbreviation).text;
  }
  // Titles on paper sit two columns to the right of the column that CentredColumn gives.
  std::string TitleLine(const std::string& text) { return PrintedLine{}.At(CentredColumn(text) + 2, text).text; }
};

TEST_F(StateReportTest, TwoPagesOf61And56Lines) {
  run.keys.Type("4\r");
  run.Start();
  // The keys have run out and the program waits for another, so the report is complete and can be
  // inspected.
  ASSERT_TRUE(run.waitingForKey);
  ASSERT_EQ(p.printer.jobs.size(), 1u);
  const SharedTexts& texts = run.ctx.texts;
  const auto pages = Pages(p.printer.jobs[0]);
  ASSERT_EQ(pages.size(), 2u);

  std::vector<std::string> first = {"", "", TitleLine(texts.programTitle), TitleLine(texts.makerName),
                                    PrintedLine{TitleLine(texts.noticeLine)}.At(72, "Page  1").text,
                                    "", HeadingOne(), HeadingTwo(), ""};
  // Each state takes a text line and a blank one: 9 heading lines + 26 * 2 = 61.
  for (std::int16_t state = 1; state <= 26; ++state) {
    first.push_back(StateRow(state));
    first.emplace_back();
  }
  // The second page leaves out the three title lines and has 8 heading lines, so 8 + 24 * 2 = 56.
  std::vector<std::string> second = {"", "", "", PrintedLine{}.At(72, "Page  2").text,
                                     "", HeadingOne(), HeadingTwo(), ""};
  for (std::int16_t state = 27; state <= 50; ++state) {
    second.push_back(StateRow(state));
    second.emplace_back();
  }
  EXPECT_EQ(Lines(pages[0]), first);
  EXPECT_EQ(Lines(pages[1]), second);
  EXPECT_EQ(first.size(), 61u);
  EXPECT_EQ(second.size(), 56u);
  // Row n of the first page has index 9 + 2 * (n - 1), so state 26 is at 59. On the second page
  // state 50 is the 24th row: 8 + 2 * 23 = 54.
  EXPECT_EQ(Lines(pages[0])[59].substr(3, 7), "Montana");
  EXPECT_EQ(Lines(pages[1])[8].substr(3, 8), "Nebraska");
  EXPECT_EQ(Lines(pages[1])[54].substr(3, 7), "Wyoming");
  EXPECT_EQ(p.printer.openedDevices, (std::vector<std::string>{"LPT1:"}));
  EXPECT_EQ(p.printer.probes, (std::vector<std::uint8_t>{' ', 8}));
}

TEST_F(StateReportTest, RowsPutEveryFieldAtItsColumn) {
  run.keys.Type("4\r");
  run.Start();
  const auto pages = Pages(p.printer.jobs.at(0));
  const auto lines = Lines(pages.at(0));
  // Alaska: columns 4, 21, 37-46, 50-51, 55, 71-72 and 76.
  EXPECT_EQ(lines.at(9), "   Alaska" + std::string(11, ' ') + "Juneau" + std::string(10, ' ') +
                             "   551,947" + std::string(3, ' ') + "49" + std::string(3, ' ') +
                             "Jun 30, 1958" + std::string(4, ' ') + " 1" + std::string(3, ' ') + "AK");
  // Same index as 9 + 2 * (6 - 1) = 19 for state 6. The dates are compared with their differing
  // blanks, two before the 1 here and one before the 9 below.
  EXPECT_EQ(lines.at(8 + 2 * 6 - 1).substr(3, 8), "Colorado");
  EXPECT_EQ(lines.at(8 + 2 * 6 - 1).substr(54, 12), "Aug  1, 1876");
  EXPECT_EQ(lines.at(8 + 2 * 5 - 1).substr(54, 11), "Sep 9, 1850");
}

TEST_F(StateReportTest, ASecondReportNumbersItsPagesFromOneAgain) {
  run.keys.Type("4\r4\r");
  run.Start();
  ASSERT_EQ(p.printer.jobs.size(), 2u);
  // Equal jobs also mean equal page numbers, so a count carried over from the first report would
  // show up here.
  EXPECT_EQ(p.printer.jobs[0], p.printer.jobs[1]);
  EXPECT_EQ(p.printer.openedDevices, (std::vector<std::string>{"LPT1:", "LPT1:"}))
      << "the menu closes the channel and the report opens it again";
  EXPECT_FALSE(p.printer.channelOpen);
}

TEST_F(StateReportTest, APrinterNotReadyGetsNothingAtAll) {
  p.printer.status = 0x30;
  run.keys.Type("4\r");
  // Runs once the report is chosen and the first message is up, before any of the three Returns
  // that answer the checks.
  run.keys.Then([&] {
    EXPECT_EQ(p.Text(23, 21, 33), "Turn Printer ON! (Press <Return>)");
    for (int row = 5; row <= 22; ++row) EXPECT_EQ(p.RowText(row), std::string(80, ' ')) << "row " << row;
    EXPECT_EQ(p.Text(2, 32, 17), "Almanor -- v 1.03") << "the standard header";
  });
  run.keys.Type("\r\r\r");
  run.Start();
  EXPECT_TRUE(run.keys.Exhausted());
  EXPECT_TRUE(p.printer.bytes.empty());
  EXPECT_TRUE(p.printer.openedDevices.empty());
  // One blank for each failed check; no backspace follows, because the status was bad each time.
  EXPECT_EQ(p.printer.probes.size(), 3u);
  EXPECT_TRUE(testing::AtMainMenu(p));
}

TEST_F(StateReportTest, APrinterFailingMidReportStillGetsTheWholeJob) {
  p.printer.failsAfter = 500;
  run.keys.Type("4\r");
  run.Start();
  ASSERT_EQ(p.printer.failedJobs.size(), 1u) << "the device failed within the report";
  EXPECT_EQ(p.printer.failedJobs, p.printer.jobs) << "and was handed the whole job, ended";
  // The job still holds both form feeds, so printing went on to the last page despite the failure.
  EXPECT_EQ(Pages(p.printer.jobs[0]).size(), 2u);
  EXPECT_TRUE(run.waitingForKey) << "back at the main menu";
}

}  // namespace
}  // namespace almanor
