/*
 * Follows the way from a state's information screen to its map and back, with a temporary folder
 * as the program's directory. SetUp queues the menu choice, each test adds an abbreviation and
 * further keys, and Start plays them all. Hooks look at the screen in the middle of the excursion,
 * and checks after Start see the prompt at which the keys ran out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/TemporaryFolder.h"

namespace almanor {
namespace {

using testing::ProgramRun;

constexpr std::string_view Question = testing::PrintQuestion;

// A current directory of the test's own, holding the picture files named.
struct PictureFolder {
  testing::TemporaryFolder folder;
  // A reference into folder, which therefore has to be declared first.
  const std::filesystem::path& path = folder.Path();
  explicit PictureFolder(std::initializer_list<const char*> names) {
    // The offer depends only on the file being there. This content cannot be shown, so the map
    // screen answers with its message instead.
    for (const char* name : names) std::ofstream(path / name) << "not a picture";
  }
  void Picture(const char* name) {
    std::filesystem::copy_file(std::filesystem::path(ALMANOR_SOURCE_DIR) / "tests/fixtures/pictures/sixteen-ppmtopcx.pcx",
                               path / name, std::filesystem::copy_options::overwrite_existing);
  }
};

struct MapExcursion : ::testing::Test {
  // Declared before run, whose constructor needs the path; the folder also outlives the program,
  // since members are destroyed in reverse order.
  PictureFolder folder{"CA.PCX"};
  ProgramRun run{folder.path.string()};
  HeadlessPlatform& p = run.platform;
  ScriptedKeyboard& keys = run.keys;

  void SetUp() override { keys.Type("1\r"); }
  bool AtTheClosingPromptFor(std::string_view name) const {
    return p.Text(6, 2, static_cast<int>(name.size())) == name &&
           p.Text(24, 16, static_cast<int>(Question.size())) == Question;
  }
};

TEST_F(MapExcursion, ThePictureOfferStandsOnRow25WhenTheFileExists) {
  keys.Type("ca\r");
  run.Start();
  const std::string offer = " Press F1 to display CA.PCX ";
  EXPECT_EQ(p.Text(25, 26, 28), offer);
  EXPECT_EQ(p.Attribute(25, 26), 0x70);
  EXPECT_EQ(p.Attribute(25, 53), 0x70);
  EXPECT_EQ(p.Text(25, 25, 1), " ");
  EXPECT_EQ(p.Text(24, 16, 49), Question);
}

TEST_F(MapExcursion, F1ShowsTheMapScreenAndComesBackToTheSamePromptTwice) {
  keys.Type("ca\r");
  // The hooks run during Start, after this loop has ended, so they must not read visit although
  // they capture by reference.
  for (int visit = 0; visit < 2; ++visit) {
    keys.Key({0, visit == 0 ? scan::F1 : scan::F10});
    keys.Then([&] {
      EXPECT_EQ(p.Text(5, 26, 27), " CA.PCX File Not Available ") << "the map screen runs";
      const ScreenImage& saved = run.ctx.screenCache.mapReturnImage;
      // Image cells count from 0: 5 * 80 + 1 is row 6, column 2, the first letter of California.
      EXPECT_EQ(CellCharacter(saved[5 * 80 + 1]), 'C') << "the state's screen waits in the image";
      for (int c = 0; c < 80; ++c) EXPECT_EQ(CellCharacter(saved[23 * 80 + c]), ' ') << "row 24 cleared";
      EXPECT_EQ(CellCharacter(saved[24 * 80 + 25]), ' ');
      EXPECT_EQ(CellCharacter(saved[24 * 80 + 26]), 'P') << "the offer stays in the image";
    });
    keys.Return();  // leaves the map screen
    keys.Then([&] { EXPECT_TRUE(AtTheClosingPromptFor("California")); });
  }
  keys.Escape();
  run.Start();
  EXPECT_TRUE(testing::AtMainMenu(p));
}

TEST_F(MapExcursion, AfterAShownPictureTheStateScreenComesBackAsItWas) {
  folder.Picture("CA.PCX");
  keys.Type("ca\r");
  TextScreenModel::Cells before{};
  keys.Then([&] { before = p.Moment(); });
  keys.Key({0, scan::F1});
  keys.Then([&] { EXPECT_EQ(p.graphics.VideoMode(), video_mode::Graphics640x480); });
  keys.Type("x");  // any key leaves the map
  run.Start();
  EXPECT_EQ(p.graphics.VideoMode(), video_mode::Text80);
  // The keys have run out at the prompt asked after the map, so the live screen can be compared
  // with the copy taken before F1.
  EXPECT_TRUE(p.Moment() == before) << "the same screen, and the same prompt asked again";
  EXPECT_TRUE(run.waitingForKey);
}

TEST_F(MapExcursion, AnUnknownEntryMakesNoOfferButF1StillReachesTheMapScreen) {
  keys.Type("xx\r");
  keys.Then([&] { EXPECT_EQ(p.Text(25, 1, 60), std::string(60, ' ')); });
  keys.Key({0, scan::F1});
  // No abbreviation is left to name the file, so the message is two characters shorter; it starts
  // in column 28 instead of 26 and still ends in column 52.
  keys.Then([&] { EXPECT_EQ(p.Text(5, 28, 25), " .PCX File Not Available "); });
  keys.Return();
  run.Start();
  EXPECT_EQ(p.Text(24, 16, 49), Question) << "back at the closing prompt";
  EXPECT_TRUE(run.waitingForKey);
}

TEST_F(MapExcursion, AStateWithoutItsFileMakesNoOffer) {
  keys.Type("ak\r");
  run.Start();
  EXPECT_EQ(p.Text(25, 1, 68), std::string(68, ' '));
}

}  // namespace
}  // namespace almanor
