// The screen as text for screen readers: the 25 rows in Unicode, and the picture's captions.

#include <gtest/gtest.h>

#include "platform/web/ScreenMirror.h"

namespace almanor {
namespace {

TEST(TextScreenLines, AreTheTwentyFiveRowsInUnicodeWithoutTrailingBlanks) {
  TextScreenModel screen;
  screen.PlaceCursor(2, 3);
  screen.Print("\x10\x10 Main \xF8", false);
  screen.WriteCell(25, 80, MakeCell(0xC4, 0x07));
  screen.WriteCell(5, 1, MakeCell(0, 0x07));  // byte 0 shows as a blank
  screen.WriteCell(5, 2, MakeCell('x', 0x70));
  const ScreenLines lines = TextScreenLines(screen);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "  ►► Main °");
  EXPECT_EQ(lines[4], " x");
  EXPECT_EQ(lines[24], std::string(79, ' ') + "─");
}

TEST(PictureCaptionLines, AreTheRowsTheProgramWroteOnThePicture) {
  VgaPlanes planes;
  planes.SetVideoMode(video_mode::Graphics640x480, false);
  const std::string capital = "Capital is:";
  for (std::size_t i = 0; i < capital.size(); ++i)
    planes.NoteGraphicsText(4, 62 + static_cast<int>(i), static_cast<std::uint8_t>(capital[i]), 14, 0);
  planes.NoteGraphicsText(2, 62, 'C', 14, 0);
  planes.NoteGraphicsText(2, 64, 'A', 14, 0);
  EXPECT_EQ(PictureCaptionLines(planes),
            (ScreenLines{std::string(61, ' ') + "C A", std::string(61, ' ') + "Capital is:"}));
}

TEST(PictureCaptionLines, AreNoneOnAPictureWithoutText) {
  VgaPlanes planes;
  planes.SetVideoMode(video_mode::Graphics640x480, false);
  planes.WriteByte(0, 0xFF);
  EXPECT_TRUE(PictureCaptionLines(planes).empty());
}

}  // namespace
}  // namespace almanor
