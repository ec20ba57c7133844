/*
 * Drives the main menu through scripted keys and reads the results back from the headless screen,
 * speaker and clock. Keys and callbacks share one queue, so a callback queued after a key sees the
 * screen as that key left it. The whole script has to be queued before Start or RunToExit plays
 * it. Speaker log sizes tell which tunes have sounded, and they add up over a run.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/ScreenKit.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenChecks.h"

namespace almanor {
namespace {

using testing::ProgramRun;

const char* const Entries[] = {
    " 1) State Information (Individual or All) ",
    " 2) State Names and Abbreviations ",
    " 3) States Sorted by Statehood Date ",
    " 4) Print Information for Fifty States (LPT1:) ",
    " 5) Chime ON/OFF ",
    " 6) Quit/End ",
};

// The entry that stands highlighted (0 on 7) on the menu, or 0.
int Highlighted(const HeadlessPlatform& p) {
  // One cell inside each entry stands for the whole entry. Entry 1 is on row 8, so entry n is read
  // at row 7 + n.
  int found = 0;
  for (int entry = 1; entry <= 6; ++entry)
    if (p.Attribute(7 + entry, 17) == 0x70) found = entry;
  return found;
}

TEST(MainMenu, StartUpPlaysTheOpeningTuneThenShowsTheMenuWithChimeOff) {
  ProgramRun run;
  run.Start();
  ASSERT_TRUE(run.waitingForKey);
  auto& p = run.platform;
  EXPECT_EQ(p.Text(2, 32, 17), "Almanor -- v 1.03");
  EXPECT_TRUE(testing::AtMainMenu(p));
  EXPECT_EQ(p.Attribute(6, 32), 14);
  for (int i = 0; i < 6; ++i) {
    const std::string entry = Entries[i];
    EXPECT_EQ(p.Text(8 + i, 16, static_cast<int>(entry.size())), entry);
    EXPECT_EQ(p.Character(8 + i, 16 + static_cast<int>(entry.size())), ' ');
  }
  EXPECT_EQ(Highlighted(p), 1);
  EXPECT_EQ(p.Attribute(8, 16), 0x70);
  EXPECT_EQ(p.Attribute(9, 16), 0x07);
  EXPECT_EQ(p.RowText(14), std::string(80, ' '));
  EXPECT_EQ(p.Text(15, 11, 58), "Use Number or Cursor Keys to Select Choice, Press <Return>");
  EXPECT_EQ(p.Attribute(15, 11), 14);
  EXPECT_EQ(p.Text(23, 69, 11), " Chime OFF ");
  EXPECT_EQ(p.Attribute(23, 69), 0x70);
  // The clock field is ten cells wide whatever the hour: a one-digit hour gets a second trailing
  // blank, where 11:00 has one.
  EXPECT_EQ(p.Text(23, 35, 10), " 9:00 am  ");
  EXPECT_FALSE(p.screen.CursorVisible());
  EXPECT_EQ(p.speaker.log.size(), 6u);  // tune 9 once, at start-up only
  EXPECT_FALSE(run.ctx.chimeSwitch);
}

TEST(MainMenu, SelectorKeysMoveTheHighlightAndWrap) {
  ProgramRun run;
  auto& keys = run.keys;
  std::vector<int> seen;
  // Queues a reading of the highlight right after the key before it, so seen gets one value for
  // each key.
  auto note = [&] { keys.Then([&] { seen.push_back(Highlighted(run.platform)); }); };
  keys.Extended(scan::Up), note();    // wraps from 1 to 6
  keys.Extended(scan::Down), note();  // wraps back to 1
  keys.Extended(scan::Down), note();
  keys.Extended(scan::End), note();
  keys.Extended(scan::Home), note();
  keys.Type("4"), note();
  keys.Type("8"), note();  // beyond the last entry: nothing changes
  keys.Type("0"), note();
  keys.Escape(), note();
  keys.Type("x"), note();
  run.Start();
  // Up and Down wrap to 6 and 1, Down gives 2, End 6, Home 1 and the digit 4 selects 4. The last
  // four keys, 8, 0, Escape and x, leave it at 4.
  EXPECT_EQ(seen, (std::vector<int>{6, 1, 2, 6, 1, 4, 4, 4, 4, 4}));
}

TEST(MainMenu, ChimeEntryRedrawsTheMenuAndPlaysTheTuneWhileOn) {
  ProgramRun run;
  auto& p = run.platform;
  // The digit only moves the highlight; the Return after it makes the choice.
  run.keys.Type("5\r");
  run.keys.Then([&] {
    EXPECT_TRUE(run.ctx.chimeSwitch);
    // With the chime on, the indicator's eleven cells are blank rather than showing another label.
    EXPECT_EQ(p.Text(23, 69, 11), std::string(11, ' '));
    EXPECT_EQ(p.speaker.log.size(), 12u);  // the redrawn menu played tune 9
    EXPECT_EQ(Highlighted(p), 1);
  });
  // The redrawn menu starts again on entry 1, so four steps down reach entry 5.
  run.keys.Extended(scan::Down);
  run.keys.Extended(scan::Down);
  run.keys.Extended(scan::Down);
  run.keys.Extended(scan::Down);
  run.keys.Return();  // entry 5 again, chosen with the arrows
  run.Start();
  EXPECT_FALSE(run.ctx.chimeSwitch);
  EXPECT_EQ(p.Text(23, 69, 11), " Chime OFF ");
  // The count stays at 12 because the menu is redrawn with the chime already off.
  EXPECT_EQ(p.speaker.log.size(), 12u);
}

TEST(MainMenu, QuitShowsTheClosingScreenAndEndsWithStatusZero) {
  ProgramRun run;
  run.keys.Type("6\r");
  EXPECT_EQ(run.RunToExit(), 0);
  auto& p = run.platform;
  const std::string thanks = "Thanks for supporting the Almanor -- v 1.03";
  EXPECT_EQ(p.Text(7, 18, 43), thanks);
  EXPECT_EQ(p.Attribute(7, 18), 15);
  EXPECT_EQ(p.Text(15, 17, 46), "Your feedback and comments are always welcome!");
  const std::string maker = run.ctx.texts.makerName;
  // The name comes from the program's texts, so its column is worked out from its length instead
  // of being fixed here.
  const int makerColumn = CentredColumn(maker);
  EXPECT_EQ(p.Text(10, makerColumn, static_cast<int>(maker.size())), maker);
  EXPECT_EQ(p.Attribute(10, makerColumn), 14);
  EXPECT_EQ(p.screen.Cursor(), (CursorPosition{23, 1}));
  EXPECT_TRUE(p.screen.CursorVisible());
  EXPECT_EQ(p.speaker.log.size(), 6u);  // chime off: no farewell tune
}

TEST(MainMenu, QuitWithTheChimeOnPlaysTheFarewellTune) {
  ProgramRun run;
  run.keys.Type("5\r6\r");
  EXPECT_EQ(run.RunToExit(), 0);
  const auto& log = run.platform.speaker.log;
  // Six notes at start-up, six when the menu is redrawn with the chime on, and seven for the
  // farewell.
  ASSERT_EQ(log.size(), 6u + 6u + 7u);
  EXPECT_EQ(log.back().hertz, 1760);
}

TEST(MainMenu, EntriesOneToFourCloseTheCurtainFirstAndComeBackToEntryOne) {
  ProgramRun run;
  auto& p = run.platform;
  std::int64_t chosenAt = 0;
  // The digit highlights entry 3 and Up moves back to 2. The time is noted just before Return, so
  // the difference measured later covers only what follows the choice.
  run.keys.Type("3");
  run.keys.Extended(scan::Up);
  run.keys.Then([&] {
    EXPECT_EQ(Highlighted(p), 2);
    chosenAt = p.clock.Elapsed();
  });
  run.keys.Return();
  run.keys.Then([&] {
    // The curtain's 780 delay units, its calibration and the 3-tick wait came first.
    EXPECT_GE(p.clock.Elapsed() - chosenAt, 780 * (TickNanoseconds / 44) + 4 * TickNanoseconds);
  });
  run.keys.Return();  // leaves the statehood list at its bottom prompt
  run.Start();
  EXPECT_EQ(Highlighted(p), 1);
}

TEST(MainMenu, ClockAndLockIndicatorsFollowWhileTheSelectorWaits) {
  ProgramRun run;
  auto& p = run.platform;
  p.clock.SetTimeOfDay(10, 59);
  run.keys.SetLocks(CapsLockFlag);
  run.keys.Then([&] {
    EXPECT_EQ(p.Text(25, 69, 5), " CAP ");
    EXPECT_EQ(p.Attribute(25, 69), 0x70);
    EXPECT_EQ(p.Text(25, 75, 5), "     ");
  });
  // Long enough for the clock to pass from 10:59 to 11:00, so the hour has to change along with
  // the minutes.
  run.keys.Pause(18 * 61);
  run.keys.SetLocks(NumLockFlag);
  run.Start();
  EXPECT_EQ(p.Text(23, 35, 10), " 11:00 am ");
  EXPECT_EQ(p.Text(25, 69, 5), "     ");
  EXPECT_EQ(p.Text(25, 75, 5), " NUM ");
}

}  // namespace
}  // namespace almanor
