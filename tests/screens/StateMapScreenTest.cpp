/*
 * Calls ShowStateMap directly with picture files made on the spot and checks the graphics screen,
 * the captions beside the map and the return to text mode. The constructor fills in the shown
 * state from which the file name and captions come, so a test that changes it must write a
 * matching file. Checks on the map itself run in a hook while the screen waits for its key,
 * because the pixels are gone once the call returns. Without a usable picture the same call shows
 * a text message or returns at once, depending on what is wrong.
 */
#include "screens/StateMapScreen.h"

#include <gtest/gtest.h>

#include "platform/model/Font8x16.h"
#include "tests/pictures/PictureTestBench.h"

namespace almanor {
namespace {

using testing::PcxFile;
using testing::PcxHeaderFields;

constexpr std::uint8_t MessageAttribute = 0x70;  // black on light grey

// Vertical stripes 16 pixels wide that run through all 16 pixel values and repeat after 256
// pixels; x = 40 gives 2.
int Stripes(int x, int) { return (x / 16) % 16; }

class StateMapScreenTest : public testing::PictureTestBench {
 protected:
  StateMapScreenTest() {
    ctx.shownState = {"AK", "Alaska", "JUNEAU", 570833, 551947};
  }

  // A picture with a palette in which entry 1 is pure blue and entry 0 black.
  static PcxHeaderFields Fields(int width = 640, int height = 480) {
    PcxHeaderFields f;
    // The header stores the last coordinate and not the size, so a width of 640 becomes 639.
    f.xMax = static_cast<std::int16_t>(width - 1);
    f.yMax = static_cast<std::int16_t>(height - 1);
    f.verticalResolution = static_cast<std::int16_t>(height);
    // Each palette entry has three bytes, red first. Entries 2 to 15 get reds from 32 to 240, and
    // byte 5 below is the blue of entry 1.
    for (int n = 2; n < 16; ++n) f.palette[3 * n] = static_cast<std::uint8_t>(n * 16);
    f.palette[5] = 255;
    return f;
  }

  // The caption character drawn in the cell (colour 1 on 0), or '?' when none matches.
  char CaptionCharacter(int row, int column) const {
    for (int c = 32; c < 127; ++c) {
      bool same = true;
      for (int line = 0; line < 16 && same; ++line)
        for (int bit = 0; bit < 8 && same; ++bit) {
          // Bit 7 of a font byte is the leftmost pixel, hence the shift by 7 - bit.
          const int expected = (CodePage437Font[c * 16 + line] >> (7 - bit)) & 1;
          same = graphics.PixelValue((column - 1) * 8 + bit, (row - 1) * 16 + line) == expected;
        }
      if (same) return static_cast<char>(c);
    }
    return '?';
  }
  std::string Caption(int row, int column, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i) text += CaptionCharacter(row, column + i);
    return text;
  }

  // Runs the map screen; what() runs while the map waits for its key.
  void ShowMapThen(const std::function<void()>& what, KeyPress key = {' ', 0}) {
    platform.keys.Then(what);
    platform.keys.Key(key);
    ShowStateMap(ctx);
  }
};

TEST_F(StateMapScreenTest, AlaskaCaptionsFollowTheCaptionRowRule) {
  // A picture of value 0 throughout, so that the only strokes of colour 1 are those of the
  // captions.
  directory.Write("AK.PCX", PcxFile(Fields(), [](int, int) { return 0; }));
  ShowMapThen([&] {
    EXPECT_TRUE(graphics.InGraphicsMode());
    const struct {
      int row, column;
      std::string text;
    } rows[] = {
        {2, 62, "Alaska "},          {3, 62, "      "},          {4, 62, "Capital is:  "},
        {5, 64, "JUNEAU "},          {6, 62, "        "},        {7, 62, "Land area is: "},
        {8, 64, "570833 sq miles "}, {10, 62, "Population (1990): "}, {11, 64, "551947 "},
        {13, 62, "Per Capita per "}, {14, 63, "Square Mile: 1 "}, {15, 62, "        "},
        {22, 62, "                "}, {23, 64, "Press <RETURN> "}, {24, 62, "         "},
    };
    for (const auto& r : rows) EXPECT_EQ(Caption(r.row, r.column, static_cast<int>(r.text.size())), r.text) << r.row;
    EXPECT_EQ(Caption(5, 62, 2), "  ");  // values start at column 64
    // Colour 1 shows the picture's entry 1.
    EXPECT_EQ(graphics.PixelColour(61 * 8 + 1, 16 + 7), (Rgb6{0, 0, 63}));
  });
}

TEST_F(StateMapScreenTest, DensityIsRoundedHalfToEven) {
  // The halves show the rule: 5 / 2 = 2.5 goes down to 2, but 7 / 2 = 3.5 goes up to 4. 453588 /
  // 97203 = 4.67 is no half and gives 5, and the last case stops at the largest signed 16-bit
  // value.
  const struct {
    std::int32_t population, landArea;
    std::string shown;
  } cases[] = {
      {7748634, 7468, "1038 "},  // New Jersey: 1037.58
      {5, 2, "2 "},
      {7, 2, "4 "},
      {453588, 97203, "5 "},
      {1, 0, "0 "},                 // no land area: no density rather than a division by zero
      {2000000000, 1, "32767 "},    // held in 16 bits
  };
  directory.Write("NJ.PCX", PcxFile(Fields(), [](int, int) { return 0; }));
  for (const auto& c : cases) {
    ctx.shownState = {"NJ", "New Jersey", "TRENTON", c.landArea, c.population};
    ShowMapThen([&] { EXPECT_EQ(Caption(14, 63, 13 + static_cast<int>(c.shown.size())), "Square Mile: " + c.shown); });
  }
}

TEST_F(StateMapScreenTest, LongestNamesFitTheirRows) {
  directory.Write("NC.PCX", PcxFile(Fields(), [](int, int) { return 0; }));
  // A long name and a long capital are combined here although they belong to different states.
  // Each takes 15 columns with its blank, up to columns 76 and 78; the checks at column 1 of the
  // rows below would catch text that wrapped.
  ctx.shownState = {"NC", "North Carolina", "SALT LAKE CITY", 48843, 6628637};
  ShowMapThen([&] {
    EXPECT_EQ(Caption(2, 62, 15), "North Carolina ");
    EXPECT_EQ(Caption(5, 64, 15), "SALT LAKE CITY ");
    EXPECT_EQ(Caption(3, 1, 2), "  ");
    EXPECT_EQ(Caption(6, 1, 2), "  ");
  });
}

TEST_F(StateMapScreenTest, PictureFillsTheScreenFromTheTopLeft) {
  directory.Write("AK.PCX", PcxFile(Fields(), Stripes));
  ShowMapThen([&] {
    for (int y = 0; y < 480; y += 7)
      for (int x = 0; x < 61 * 8; ++x) ASSERT_EQ(graphics.PixelValue(x, y), Stripes(x, y)) << x << "," << y;
  });
}

TEST_F(StateMapScreenTest, A640x200PictureFillsTheTop200Lines) {
  directory.Write("AK.PCX", PcxFile(Fields(640, 200), [](int, int) { return 9; }));
  ShowMapThen([&] {
    EXPECT_TRUE(graphics.InGraphicsMode());
    for (int y = 0; y < 480; ++y) ASSERT_EQ(graphics.PixelValue(300, y), y < 200 ? 9 : 0) << y;
  });
}

TEST_F(StateMapScreenTest, OtherPictureTypesAreNotShownAtAll) {
  const PcxHeaderFields ega = Fields(640, 350);
  PcxHeaderFields narrow = Fields(320, 200);
  PcxHeaderFields hercules = Fields(720, 348);
  for (const auto& f : {ega, narrow, hercules}) {
    directory.Write("AK.PCX", PcxFile(f, [](int, int) { return 1; }));
    // The key is there to prove that it is not taken: the call must return without waiting. It is
    // removed at the end of each round so that the next one starts with an empty queue.
    platform.keys.Return();
    ShowStateMap(ctx);
    EXPECT_FALSE(graphics.InGraphicsMode());
    EXPECT_EQ(graphics.writes, 0);
    EXPECT_FALSE(platform.keys.Exhausted()) << "no key is awaited";
    EXPECT_EQ(platform.files.OpenCount(), 0);
    platform.keys.PollKey();
  }
}

TEST_F(StateMapScreenTest, AnyKeyEndsTheMapAndTextModeComesBack) {
  const KeyPress keys[] = {{' ', 0}, {'\r', 0}, {0, scan::Up}, {0, scan::F1}, {'x', 0}};
  directory.Write("AK.PCX", PcxFile(Fields(), Stripes));
  for (KeyPress key : keys) {
    // Leaves unusual colours and some text behind, so that the checks after the map show a real
    // reset and not a screen that was clean before.
    platform.screen.SelectColours(14, 1);
    platform.screen.PlaceCursor(3, 3);
    platform.screen.Print("left by the caller", false);
    ShowMapThen([] {}, key);
    EXPECT_TRUE(platform.keys.Exhausted());
    EXPECT_EQ(graphics.VideoMode(), video_mode::Text80);
    EXPECT_EQ(ctx.currentVideoMode, video_mode::Text80);
    // Register 6 at 0x14 and blue at 42 are the standard text-mode values; had the picture's
    // palette survived, entry 1 would still be 63.
    EXPECT_EQ(graphics.PaletteRegister(6), 0x14);
    EXPECT_EQ(graphics.Dac(1), (Rgb6{0, 0, 42}));
    for (std::uint32_t i = 0; i < PlaneBytes; i += 97) ASSERT_EQ(graphics.PlaneByte(0, i), 0);
    EXPECT_EQ(platform.screen.CurrentAttribute(), 0x07);
    EXPECT_EQ(platform.RowText(3), std::string(80, ' '));
  }
}

TEST_F(StateMapScreenTest, MissingPictureGivesTheMessageUntilAnAnswerKey) {
  platform.screen.ClearScreen();
  // None of these four keys is an answer, so the message must still be standing when the hook runs
  // ahead of the q.
  platform.keys.Type(" ");
  platform.keys.Extended(scan::Up);
  platform.keys.Type("x7");
  platform.keys.Then([&] {
    EXPECT_EQ(platform.Text(5, 26, 27), " AK.PCX File Not Available ");
    EXPECT_EQ(platform.Text(5, 25, 1), " ");
    for (int column = 26; column < 53; ++column) EXPECT_EQ(platform.Attribute(5, column), MessageAttribute) << column;
    EXPECT_FALSE(graphics.InGraphicsMode());
  });
  platform.keys.Type("q");
  platform.keys.Type("!");
  ShowStateMap(ctx);
  // The key queued after the answer has to be left for the caller.
  EXPECT_EQ(platform.keys.PollKey(), (KeyPress{'!', 0})) << "the map screen took a key after the answer";
  EXPECT_EQ(platform.screen.CurrentAttribute(), 0x07);
  // No graphics mode was entered, so the recorded mode keeps its initial 0; after a shown map it
  // is Text80.
  EXPECT_EQ(ctx.currentVideoMode, 0);
}

TEST_F(StateMapScreenTest, EveryAnswerKeyEndsTheMessage) {
  const KeyPress answers[] = {{'\r', 0}, {27, 0}, {'y', 0}, {'N', 0}, {'Q', 0}, {0, scan::F1}, {0, scan::F10}};
  // No picture file is written in this test, so each call comes to the message.
  for (KeyPress answer : answers) {
    platform.keys.Key(answer);
    ShowStateMap(ctx);
    EXPECT_TRUE(platform.keys.Exhausted());
  }
}

TEST_F(StateMapScreenTest, RefusedPicturesGiveTheMessageToo) {
  PcxHeaderFields unencoded = Fields();
  // The file exists and has the right size, but its header does not announce run-length encoding.
  // To the user this looks the same as a missing file.
  unencoded.encoding = 0;
  directory.Write("AK.PCX", PcxFile(unencoded, Stripes));
  platform.keys.Return();
  ShowStateMap(ctx);
  EXPECT_EQ(platform.Text(5, 26, 27), " AK.PCX File Not Available ");
  EXPECT_EQ(graphics.writes, 0);
}

TEST_F(StateMapScreenTest, AFileNamedInOtherLettersIsTheSameFile) {
  directory.Write("ak.pcx", PcxFile(Fields(), Stripes));
  ShowMapThen([&] { EXPECT_EQ(graphics.PixelValue(40, 0), Stripes(40, 0)); });
}

}  // namespace
}  // namespace almanor
