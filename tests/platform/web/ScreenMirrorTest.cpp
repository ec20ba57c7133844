// The screen as text for screen readers: the 25 rows in Unicode without frames, the
// highlighted stretches marked, the picture's captions, and what is told after a key.

#include "platform/web/ScreenMirror.h"

#include <gtest/gtest.h>

#include "platform/model/CodePage437.h"

namespace almanor {
namespace {

// The high half of an attribute is the background and the low half the foreground, so Reverse is
// black on light grey. Framed equals Bright, so a frame cannot be told from text by its colour,
// only by its bytes.
constexpr std::uint8_t Normal = 0x07, Bright = 0x0E, Reverse = 0x70, Framed = 0x0E;

// Rows and columns count from 1, and the text is code page 437 bytes, not UTF-8. It is not
// wrapped, so it has to fit in the row.
void Write(TextScreenModel& screen, int row, int column, std::string_view text, std::uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i)
    screen.WriteCell(row, column + static_cast<int>(i), MakeCell(static_cast<std::uint8_t>(text[i]), attribute));
}

// The main menu as the program draws it: a framed title, six entries one of which is
// highlighted, the clock and the chime indicator.
TextScreenModel Menu(int highlighted) {
  // With a number outside 1 to 6 no entry is highlighted. The chime indicator is in reverse at all
  // times, so a screen can hold more than one highlighted stretch.
  TextScreenModel screen;
  screen.ClearScreen();
  Write(screen, 1, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", Framed);
  Write(screen, 2, 1, "\xBA", Framed);
  Write(screen, 2, 31, "Almanor -- v 1.03", Framed);
  Write(screen, 2, 80, "\xBA", Framed);
  Write(screen, 3, 1, "\xC8" + std::string(78, '\xCD') + "\xBC", Framed);
  Write(screen, 6, 32, "\x10\x10 Main Menu \x11\x11", Bright);
  const char* entries[] = {"1) State Information", "2) State Names and Abbreviations", "3) States Sorted",
                           "4) Print Information", "5) Chime ON/OFF", "6) Quit/End"};
  for (int i = 0; i < 6; ++i) {
    // The blank after the entry takes the entry's attribute, so it belongs to the highlight when
    // there is one.
    Write(screen, 8 + i, 16, std::string(entries[i]) + " ", i + 1 == highlighted ? Reverse : Normal);
  }
  Write(screen, 23, 36, "9:00 am", Normal);
  Write(screen, 23, 69, " Chime OFF ", Reverse);
  return screen;
}

TEST(TextScreenText, IsTheRowsInUnicodeWithoutFramesAndWithTheHighlightMarked) {
  TextScreenModel screen = Menu(2);
  screen.WriteCell(5, 1, MakeCell(0, Normal));  // byte 0 shows as a blank
  screen.WriteCell(5, 2, MakeCell(0xF8, Normal));
  screen.WriteCell(5, 3, MakeCell(0xDB, Normal));  // a block of shading
  const ScreenText text = TextScreenText(screen);
  ASSERT_EQ(text.size(), 25u);
  EXPECT_EQ(text[0], MirrorRow{}) << "a row of frame alone is empty";
  // The frame at column 1 turns into a blank, which keeps the title at column 31 after 30 blanks;
  // the one at column 80 leaves nothing, as blanks at the end of a row are cut.
  EXPECT_EQ(RowText(text[1]), std::string(30, ' ') + "Almanor -- v 1.03");
  EXPECT_EQ(RowText(text[4]), " °");
  EXPECT_EQ(RowText(text[5]), std::string(31, ' ') + "►► Main Menu ◄◄");
  EXPECT_EQ(text[7], (MirrorRow{{std::string(15, ' ') + "1) State Information", false}}));
  // A run ends where the highlight begins. The highlighted run keeps its last blank, which the
  // plain entry in the row above loses.
  EXPECT_EQ(text[8], (MirrorRow{{std::string(15, ' '), false}, {"2) State Names and Abbreviations ", true}}));
  // The clock fills columns 36 to 42, so 26 blanks lie between it and the indicator at column 69.
  EXPECT_EQ(text[22], (MirrorRow{{std::string(35, ' ') + "9:00 am" + std::string(26, ' '), false},
                               {" Chime OFF ", true}}));
  for (const MirrorRow& row : text)
    for (const MirrorRun& run : row)
      for (const char32_t frame : {U'═', U'║', U'╔', U'█'}) {
        std::string utf8;
        AppendUtf8(utf8, frame);
        EXPECT_EQ(run.text.find(utf8), std::string::npos) << run.text;
      }
}

TEST(WholeText, IsTheRowsThatHoldText) {
  // Blanks at both ends of a row go and empty rows are left out. The gap before the chime is 27
  // here: the 26 between the runs and the one that starts the indicator.
  EXPECT_EQ(WholeText(TextScreenText(Menu(1))),
            "Almanor -- v 1.03\n►► Main Menu ◄◄\n1) State Information\n2) State Names and Abbreviations\n"
            "3) States Sorted\n4) Print Information\n5) Chime ON/OFF\n6) Quit/End\n9:00 am" +
                std::string(27, ' ') + "Chime OFF");
}

TEST(Announcement, TellsWhatAKeyChanged) {
  TextScreenModel field;
  field.ClearScreen();
  // The prompt takes 26 columns from column 10, so the two-character field starts right after it
  // at column 36.
  Write(field, 6, 10, "Enter State abbreviation: ", Normal);
  Write(field, 6, 36, "  ", Reverse);
  TextScreenModel typed = field;
  Write(typed, 6, 36, "C", Reverse);
  TextScreenModel prompted = typed;
  Write(prompted, 24, 18, "Print this Screen (Y/N)?  -  <Return> to continue", Bright);
  TextScreenModel ticked = Menu(1);
  Write(ticked, 23, 36, "9:01 am", Normal);

  struct Case {
    const char* what;
    ScreenText before, after;
    std::string told;
  };
  // What is told depends on what changed. A new highlight or a changed field is told without the
  // rest of its row, and an emptied field as "blank" so that the change is not silent. Other
  // changed rows are told whole, which is why the clock brings the unchanged chime with it. A
  // different screen is told in full, as the first one is, and equal screens give an empty text.
  const std::vector<Case> cases = {
      {"the first screen", {}, TextScreenText(Menu(1)), WholeText(TextScreenText(Menu(1)))},
      {"a move in the menu", TextScreenText(Menu(1)), TextScreenText(Menu(2)), "2) State Names and Abbreviations"},
      {"a letter in the field", TextScreenText(field), TextScreenText(typed), "C"},
      {"the field emptied", TextScreenText(typed), TextScreenText(field), "blank"},
      {"a prompt", TextScreenText(typed), TextScreenText(prompted), "Print this Screen (Y/N)?  -  <Return> to continue"},
      {"another screen", TextScreenText(prompted), TextScreenText(Menu(1)), WholeText(TextScreenText(Menu(1)))},
      {"the clock", TextScreenText(Menu(1)), TextScreenText(ticked), "9:01 am" + std::string(27, ' ') + "Chime OFF"},
      {"nothing", TextScreenText(Menu(3)), TextScreenText(Menu(3)), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Announcement(c.before, c.after), c.told) << c.what;
}

TEST(PictureCaptionText, IsTheRowsTheProgramWroteOnThePicture) {
  VgaPlanes planes;
  planes.SetVideoMode(video_mode::Graphics640x480, false);
  const std::string capital = "Capital is:";
  for (std::size_t i = 0; i < capital.size(); ++i)
    planes.NoteGraphicsText(4, 62 + static_cast<int>(i), static_cast<std::uint8_t>(capital[i]), 14, 0);
  // Noted after row 4 and still expected before it, because captions come in the order of rows.
  // Column 63 was never written and reads as a blank; rows without any text are left out.
  planes.NoteGraphicsText(2, 62, 'C', 14, 0);
  planes.NoteGraphicsText(2, 64, 'A', 14, 0);
  EXPECT_EQ(PictureCaptionText(planes), (ScreenText{{{std::string(61, ' ') + "C A", false}},
                                                   {{std::string(61, ' ') + "Capital is:", false}}}));
}

TEST(PictureCaptionText, IsNothingOnAPictureWithoutText) {
  VgaPlanes planes;
  planes.SetVideoMode(video_mode::Graphics640x480, false);
  // Drawn pixels alone make no caption; only noted text does.
  planes.WriteByte(0, 0xFF);
  EXPECT_TRUE(PictureCaptionText(planes).empty());
}

}  // namespace
}  // namespace almanor
