/*
 * Feeds made-up hardware answers to the display detection and checks what the program concludes
 * from them. One table of adapters drives both the direct calls to the two detection functions and
 * whole start-up runs. Install puts a row's answers into the headless probes, and it has to run
 * before detection or Start asks for them. The remaining tests cover results that are kept, the
 * Hercules driver check and the mouse answer.
 */
#include <gtest/gtest.h>

#include "app/DisplayDetection.h"
#include "tests/support/ProgramRun.h"

namespace almanor {
namespace {

using testing::ProgramRun;

constexpr std::uint8_t Mono = 0xB4, Colour = 0xD4;
constexpr DisplayCombinationAnswer NoCombination{0x00, 0};
constexpr EgaInformationAnswer NoEga{0, 0x10, 0};

// The first four fields after the label are probe answers, the last two the expected results. The
// flag is one bit, shifted by the class less 2, so class 7 gives 0x20; class 1 has no bit, and a
// Hercules card beside a VGA adds 0x001, giving 0x021.
struct Adapter {
  const char* what;
  std::uint8_t crt;
  DisplayCombinationAnswer combination;
  EgaInformationAnswer ega;
  bool hercules;
  int displayClass;
  std::uint16_t flags;
};

// Tests below pick rows 0, 1 and 6 by index, so new rows belong at the end.
const Adapter Adapters[] = {
    {"monochrome text adapter", Mono, NoCombination, NoEga, false, 1, 0x000},
    {"Hercules card", Mono, NoCombination, NoEga, true, 2, 0x001},
    {"colour graphics adapter", Colour, NoCombination, NoEga, false, 3, 0x002},
    {"EGA, monochrome display", Mono, NoCombination, {1, 0x03, 0x0B}, false, 4, 0x004},
    {"EGA, enhanced colour display", Colour, NoCombination, {0, 0x03, 0x09}, false, 5, 0x008},
    {"VGA running monochrome", Mono, {0x1A, 8}, {1, 0x03, 0x09}, false, 6, 0x010},
    {"VGA, analogue colour", Colour, {0x1A, 8}, {0, 0x03, 0x09}, false, 7, 0x020},
    {"VGA with a Hercules card beside it", Colour, {0x1A, 8}, {0, 0x03, 0x09}, true, 7, 0x021},
    {"MCGA, analogue monochrome", Colour, {0x1A, 0x0B}, NoEga, false, 8, 0x040},
    {"MCGA, analogue colour", Colour, {0x1A, 0x0C}, NoEga, false, 9, 0x080},
    {"EGA, standard colour display", Colour, NoCombination, {0, 0x03, 0x06}, false, 10, 0x100},
    {"VGA, analogue monochrome on the colour controller", Colour, {0x1A, 7}, NoEga, false, 11, 0x200},
};

// Sets only these four answers; the Hercules driver and mouse answers stay as the test left them.
void Install(ProgramRun& run, const Adapter& a) {
  ProbeAnswers& answers = run.platform.probes.answers;
  answers.crtPortLow = a.crt;
  answers.displayCombination = a.combination;
  answers.egaInformation = a.ega;
  answers.herculesRetraceToggles = a.hercules;
}

TEST(DisplayDetection, ClassAndFlagFormsForEveryAdapter) {
  for (const Adapter& a : Adapters) {
    ProgramRun run;
    Install(run, a);
    EXPECT_EQ(DetectDisplayClass(run.ctx), a.displayClass) << a.what;
    EXPECT_EQ(DetectAdapterFlags(run.ctx), a.flags) << a.what;
  }
}

TEST(DisplayDetection, FirstResultsAreKept) {
  ProgramRun run;
  Install(run, Adapters[6]);
  EXPECT_EQ(DetectDisplayClass(run.ctx), 7);
  EXPECT_EQ(DetectAdapterFlags(run.ctx), 0x20);
  // The probe count is taken after both results are known. Swapping the adapter must then change
  // neither the results nor the count, which shows that no probe was repeated.
  const int asked = run.platform.probes.probeCalls;
  Install(run, Adapters[0]);
  EXPECT_EQ(DetectDisplayClass(run.ctx), 7);
  EXPECT_EQ(DetectAdapterFlags(run.ctx), 0x20);
  EXPECT_EQ(run.platform.probes.probeCalls, asked);
}

// A flag set of 0 cannot be told from one not yet found, so the second call probes again and sees
// the new adapter.
TEST(DisplayDetection, AnEmptyFlagSetIsAskedAgain) {
  ProgramRun run;
  Install(run, Adapters[0]);
  EXPECT_EQ(DetectAdapterFlags(run.ctx), 0);
  Install(run, Adapters[6]);
  EXPECT_EQ(DetectAdapterFlags(run.ctx), 0x20);
}

TEST(StartUp, PictureCapableOnlyForVgaClasses) {
  for (const Adapter& a : Adapters) {
    ProgramRun run;
    Install(run, a);
    // Without the driver answer the lone Hercules row would be refused at start-up and never reach
    // the menu.
    run.platform.probes.answers.herculesDriver = true;
    run.Start();
    ASSERT_TRUE(run.waitingForKey) << a.what;
    EXPECT_EQ(run.ctx.displayProfile.displayClass, a.displayClass) << a.what;
    EXPECT_EQ(run.ctx.displayProfile.pictureCapable, a.displayClass == 6 || a.displayClass == 7)
        << a.what;
    EXPECT_EQ(run.platform.screen.RetraceWait(), a.displayClass == 3) << a.what;
  }
}

TEST(StartUp, HerculesAloneWithoutItsDriverIsRefused) {
  ProgramRun run;
  Install(run, Adapters[1]);
  run.platform.screen.SelectColours(2, 1);  // whatever text mode was active at launch
  run.keys.Extended(scan::F1);
  EXPECT_EQ(run.RunToExit(), 0);
  EXPECT_EQ(run.platform.Text(1, 1, 53), "You must run MONODRV.COM before running this program.");
  EXPECT_EQ(run.platform.Text(2, 1, 21), "Press any key to end.");
  EXPECT_EQ(run.platform.screen.Cursor(), (CursorPosition{2, 22}));
  // Foreground 2 on background 1 makes 1 * 16 + 2 = 0x12, the colours selected before the run.
  EXPECT_EQ(run.platform.Attribute(1, 1), 0x12);  // the mode was not changed first
  EXPECT_TRUE(run.platform.speaker.log.empty());
}

TEST(StartUp, HerculesWithItsDriverRunsInTextModeWithoutPictures) {
  ProgramRun run;
  Install(run, Adapters[1]);
  run.platform.probes.answers.herculesDriver = true;
  run.Start();
  EXPECT_TRUE(run.waitingForKey);
  EXPECT_EQ(run.ctx.displayProfile.displayClass, 2);
  EXPECT_FALSE(run.ctx.displayProfile.pictureCapable);
}

TEST(StartUp, MouseAnswerIsKept) {
  ProgramRun run;
  run.platform.probes.answers.mouseDriver = true;
  run.Start();
  EXPECT_TRUE(run.ctx.displayProfile.mousePresent);
}

}  // namespace
}  // namespace almanor
