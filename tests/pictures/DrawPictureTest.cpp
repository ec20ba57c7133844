/*
 * Builds PCX files in memory, writes them to a temporary directory, and compares what OpenPicture
 * and DrawPicture make of them with the simulated screen's planes. One-plane pictures expose the
 * decoded byte stream directly, while four-plane ones are compared as pixel colours. Many tests
 * fill the screen with a known value first, so that a byte written where none belongs can be told
 * from one left alone. The cases concentrate on block ends, runs that cross lines, files cut short
 * and headers with extreme sizes.
 */
#include <gtest/gtest.h>

#include "pictures/DrawPicture.h"
#include "pictures/OpenPicture.h"
#include "tests/pictures/PictureTestBench.h"

namespace almanor {
namespace {

using testing::Bytes;
using testing::EncodeRuns;
using testing::Join;
using testing::PcxFile;
using testing::PcxHeader;
using testing::PcxHeaderFields;

// A lively 16-colour pattern with no long runs.
int Pattern(int x, int y) { return (x * 7 + y * 3 + (x / 5) * (y / 3)) & 15; }

class DrawPictureTest : public testing::PictureTestBench {
 protected:
  // Opens the file and draws it; false when OpenPicture refused it.
  bool Draw(const Bytes& file, const std::string& name = "T.PCX") {
    directory.Write(name, file);
    HeaderBuffer header(HeaderBufferSize, ' ');
    // A refused file returns here without reaching DrawPicture, so callers use ASSERT_TRUE to
    // avoid comparing a screen that was not drawn.
    if (OpenPicture(ctx, name, header) != PictureOpenResult::Opened) return false;
    DrawPicture(ctx);
    return true;
  }
  // A 640-wide one-plane picture whose plane 0 bytes are the decoded bytes in order.
  static PcxHeaderFields OnePlane(int lines) {
    // With 80 bytes to a line, in the file as on the screen, decoded byte n lands at plane offset
    // n, which lets tests compare streams instead of pixels.
    PcxHeaderFields f;
    f.planes = 1;
    f.yMax = static_cast<std::int16_t>(lines - 1);
    return f;
  }
  Bytes Plane0(std::size_t count) const {
    Bytes bytes;
    for (std::uint32_t i = 0; i < count; ++i) bytes.push_back(graphics.PlaneByte(0, i));
    return bytes;
  }
  // The upper bounds are exclusive. A mismatch ends only this helper, after one report, and the
  // calling test goes on.
  void ExpectPixels(int fromX, int toX, int fromY, int toY, const std::function<int(int, int)>& expected) {
    for (int y = fromY; y < toY; ++y)
      for (int x = fromX; x < toX; ++x)
        ASSERT_EQ(graphics.PixelValue(x, y), expected(x, y)) << "at " << x << "," << y;
  }
};

TEST_F(DrawPictureTest, FullWidthPictureFillsTheScreen) {
  ASSERT_TRUE(Draw(PcxFile({}, Pattern)));
  ExpectPixels(0, 640, 0, 480, Pattern);
  // Drawing must leave the write registers at their defaults, since later screen writes would
  // otherwise be masked or combined.
  EXPECT_EQ(graphics.PlaneEnable(), 0x0F);
  EXPECT_EQ(graphics.BitMask(), 0xFF);
  EXPECT_EQ(graphics.EnableSetReset(), 0);
  EXPECT_EQ(graphics.Function(), LogicalFunction::Replace);
}

TEST_F(DrawPictureTest, NarrowPicturesKeepThePixelsRightOfThem) {
  // The widths end at different places in a byte: 636 is 79 bytes and 4 pixels, 600 is exactly 75
  // bytes, and 633 is 79 bytes and a single pixel. In a shared last byte the remaining bits must
  // keep the old colour 15.
  for (int width : {636, 600, 633}) {
    FillScreen(0xFF);
    PcxHeaderFields f;
    f.xMax = static_cast<std::int16_t>(width - 1);
    ASSERT_TRUE(Draw(PcxFile(f, Pattern)));
    ExpectPixels(0, width, 0, 480, Pattern);
    ExpectPixels(width, 640, 0, 480, [](int, int) { return 15; });
  }
}

TEST_F(DrawPictureTest, RunsAndLiteralsAcrossBlockBoundaries) {
  // The stream after the header is read 513 bytes first, then 512 at a time; a code is
  // placed so that it starts or ends on each side of the first two block ends.
  for (std::size_t lead : {509u, 510u, 511u, 512u, 1021u, 1022u, 1023u, 1024u, 1535u}) {
    for (bool run : {true, false}) {
      Bytes codes(lead, 0x11);
      Bytes expected(lead, 0x11);
      if (run) {
        // 0xC5 stands for five copies of the byte after it, so two bytes in the file become five
        // on the screen.
        codes.insert(codes.end(), {0xC5, 0xE7});
        expected.insert(expected.end(), 5, 0xE7);
      } else {
        codes.push_back(0x3C);
        expected.push_back(0x3C);
      }
      // The tail cycles through values below 0xC0, which are literals, so a byte lost or doubled
      // at the block end shifts all that follows and shows in the comparison.
      for (int i = 0; i < 600; ++i) {
        codes.push_back(static_cast<std::uint8_t>(i % 0xC0));
        expected.push_back(static_cast<std::uint8_t>(i % 0xC0));
      }
      const int lines = static_cast<int>(expected.size() / 80);
      // Only whole lines are compared: a lead of 512 with a run gives 512 + 5 + 600 = 1117 bytes,
      // which is 13 lines or 1040 bytes. The codes left over must not be drawn.
      expected.resize(lines * 80);
      ASSERT_TRUE(Draw(Join(PcxHeader(OnePlane(lines)), codes)));
      EXPECT_EQ(Plane0(expected.size()), expected) << "lead " << lead << (run ? " run" : " literal");
    }
  }
}

TEST_F(DrawPictureTest, ByteC0IsDataAndC1MakesARunOfOne) {
  Bytes codes = {0xC0, 0xC1, 0x00, 0x55, 0xC1, 0xC0, 0xC1, 0xFF};
  // The codes before this point decode to five bytes, C0, 00, 55, C0 and FF, so 75 more complete
  // the line of 80. Values of 0xC0 and above can follow a C1 count to be stored as data.
  codes.insert(codes.end(), 75, 0x01);
  ASSERT_TRUE(Draw(Join(PcxHeader(OnePlane(1)), codes)));
  const Bytes expected = {0xC0, 0x00, 0x55, 0xC0, 0xFF, 0x01};
  EXPECT_EQ(Plane0(6), expected);
}

TEST_F(DrawPictureTest, ARunCrossesPlaneLinesAndScanLines) {
  PcxHeaderFields f;
  f.yMax = 1;
  Bytes codes(60, 0x00);
  codes.insert(codes.end(), {0xFF, 0x81});  // 63 bytes: 20 to finish plane 0, 43 in plane 1
  // 37 zeros finish plane 1, 80 fill plane 2 and 60 begin plane 3, so the next run of 63 again
  // starts 20 bytes before the end of a plane line.
  codes.insert(codes.end(), 37 + 80 + 60, 0x00);
  codes.insert(codes.end(), {0xFF, 0x3C});  // 20 to finish plane 3, 43 on the next line
  codes.insert(codes.end(), 37 + 240, 0x00);
  ASSERT_TRUE(Draw(Join(PcxHeader(f), codes)));
  for (int i = 0; i < 80; ++i) {
    EXPECT_EQ(graphics.PlaneByte(0, i), i >= 60 ? 0x81 : 0) << i;
    EXPECT_EQ(graphics.PlaneByte(1, i), i < 43 ? 0x81 : 0) << i;
    EXPECT_EQ(graphics.PlaneByte(3, i), i >= 60 ? 0x3C : 0) << i;
    EXPECT_EQ(graphics.PlaneByte(0, 80 + i), i < 43 ? 0x3C : 0) << i;
    EXPECT_EQ(graphics.PlaneByte(1, 80 + i), 0) << i;
  }
}

TEST_F(DrawPictureTest, OnePlanePictureWritesPlaneZeroOnly) {
  // Starting from a cleared screen, a bit written to planes 1 to 3 would raise a pixel above the
  // expected 0 or 1.
  graphics.SetVideoMode(video_mode::Graphics640x480, false);
  PcxHeaderFields f;
  f.planes = 1;
  ASSERT_TRUE(Draw(PcxFile(f, Pattern)));
  ExpectPixels(0, 640, 0, 480, [](int x, int y) { return Pattern(x, y) & 1; });
}

TEST_F(DrawPictureTest, DrawsHeightLinesFromTheTopWhateverYmin) {
  PcxHeaderFields f;
  f.planes = 1;
  f.yMin = 10;
  f.yMax = 409;
  // More data than the picture needs: the drawing stops after 400 lines.
  const Bytes codes = EncodeRuns(Bytes(480 * 80, 0xFF));
  ASSERT_TRUE(Draw(Join(PcxHeader(f), codes)));
  ExpectPixels(0, 640, 0, 400, [](int, int) { return 1; });
  ExpectPixels(0, 640, 400, 480, [](int, int) { return 0; });
}

TEST_F(DrawPictureTest, OpenPictureRefusesWhatItCannotUse) {
  PcxHeaderFields unencoded;
  unencoded.encoding = 0;
  PcxHeaderFields eightBit;
  eightBit.bitsPerPixel = 8;
  eightBit.planes = 1;
  const Bytes valid = PcxFile({}, Pattern);
  using enum PictureOpenResult;
  // Each file fails at a different stage. The 100 bytes are fewer than a PCX header's 128, and the
  // 8-bit file has a full header, but its 600 data bytes cannot hold a 768-byte palette.
  struct Case {
    const char* what;
    Bytes file;
    PictureOpenResult why;
  } cases[] = {
      {"encoding 0", PcxFile(unencoded, Pattern), NotRunLength},
      {"shorter than its header", Bytes(valid.begin(), valid.begin() + 100), HeaderUnreadable},
      {"empty", {}, HeaderUnreadable},
      {"8-bit, shorter than a palette", Join(PcxHeader(eightBit), Bytes(600, 0x01)), PaletteUnreadable},
  };
  for (const auto& c : cases) {
    directory.Write("T.PCX", c.file);
    HeaderBuffer header(HeaderBufferSize, ' ');
    EXPECT_EQ(OpenPicture(ctx, "T.PCX", header), c.why) << c.what;
    // A refusal that comes after the file was opened must still close it, so no open file may
    // remain.
    EXPECT_EQ(platform.files.OpenCount(), 0) << c.what;
  }
  directory.Write("T.PCX", valid);
  HeaderBuffer shortBuffer(HeaderBufferSize - 1, ' ');
  EXPECT_EQ(OpenPicture(ctx, "T.PCX", shortBuffer), HeaderBufferShort);
  HeaderBuffer header(HeaderBufferSize, ' ');
  EXPECT_EQ(OpenPicture(ctx, "", header), NameUnusable);
  EXPECT_EQ(OpenPicture(ctx, "MISSING.PCX", header), FileMissing);
  // The two lengths pin the limit: 66 characters are rejected as a name, while 65 pass that check
  // and fail only because there is no such file.
  EXPECT_EQ(OpenPicture(ctx, std::string(66, 'T'), header), NameUnusable);
  EXPECT_EQ(OpenPicture(ctx, std::string(65, 'T'), header), FileMissing) << "65 characters are looked for";
  EXPECT_EQ(platform.files.OpenCount(), 0);
}

TEST_F(DrawPictureTest, OpenPictureCopiesTheHeaderAndLeavesTheRestOfTheBuffer) {
  directory.Write("T.PCX", PcxFile({}, Pattern));
  HeaderBuffer header(HeaderBufferSize, ' ');
  ASSERT_EQ(OpenPicture(ctx, "T.PCX", header), PictureOpenResult::Opened);
  const Bytes file = PcxHeader({});
  EXPECT_TRUE(std::equal(header.begin(), header.begin() + 68, file.begin()));
  // Without an 8-bit palette only the first 68 bytes are replaced; the spaces put in beforehand
  // show that the rest was not touched.
  EXPECT_TRUE(std::all_of(header.begin() + 68, header.end(), [](std::uint8_t b) { return b == ' '; }));
  EXPECT_EQ(ctx.pictureReader.planes, 4);
  EXPECT_EQ(ctx.pictureReader.bytesPerLine, 80);
  EXPECT_EQ(ctx.pictureReader.xMax, 639);
  ClosePicture(ctx);
}

TEST_F(DrawPictureTest, EightBitPalettesComeFromTheFilesEnd) {
  PcxHeaderFields f;
  f.bitsPerPixel = 8;
  f.planes = 1;
  Bytes palette;
  // 768 bytes are 256 entries of three. Steps of 7, wrapping at 256, make neighbouring bytes
  // differ, so a palette read one byte off does not match.
  for (int i = 0; i < 768; ++i) palette.push_back(static_cast<std::uint8_t>(i * 7));
  Bytes file = Join(Join(PcxHeader(f), EncodeRuns(Bytes(2000, 0x42))), Bytes{0x0C});
  file = Join(file, palette);
  directory.Write("T.PCX", file);
  HeaderBuffer header(HeaderBufferSize, ' ');
  ASSERT_EQ(OpenPicture(ctx, "T.PCX", header), PictureOpenResult::Opened);
  EXPECT_TRUE(std::equal(header.begin() + 68, header.end(), palette.begin()));
  // The file is back at the first data byte.
  DrawPicture(ctx);
  EXPECT_EQ(graphics.PlaneByte(0, 0), 0x42);
  // The picture data is 2000 bytes of one value, so offsets 0 and 1999 are its first and last
  // bytes on the screen.
  EXPECT_EQ(graphics.PlaneByte(0, 1999), 0x42);
}

TEST_F(DrawPictureTest, AFileThatEndsEarlyLeavesWhatWasDrawn) {
  // A first picture leaves its codes in the block buffer; the second, cut short, must not
  // decode them.
  ASSERT_TRUE(Draw(Join(PcxHeader(OnePlane(480)), EncodeRuns(Bytes(480 * 80, 0xAA)))));
  // drawn is the number of bytes decoded before the data runs out. A run count without its value,
  // as in the second case, adds nothing: 300 literals and a lone 0xC9 give 300.
  struct Case {
    const char* what;
    Bytes codes;
    std::size_t drawn;
  } cases[] = {
      {"after ten lines", EncodeRuns(Bytes(800, 0x0F)), 800},
      {"inside a run", Join(Bytes(300, 0x0F), Bytes{0xC9}), 300},
      {"at the end of the first block", Bytes(513, 0x0F), 513},
      {"at the end of the second block", Bytes(1025, 0x0F), 1025},
      {"one byte into the second block", Bytes(514, 0x0F), 514},
      {"with no data at all", {}, 0},
  };
  for (const auto& c : cases) {
    FillScreen(0x33);
    ASSERT_TRUE(Draw(Join(PcxHeader(OnePlane(480)), c.codes))) << c.what;
    // The whole plane is compared, so codes left over from the first picture would show up as 0xAA
    // where 0x33 is expected.
    const Bytes plane = Plane0(PlaneBytes);
    for (std::size_t i = 0; i < PlaneBytes; ++i)
      ASSERT_EQ(plane[i], i < c.drawn ? 0x0F : 0x33) << c.what << " at byte " << i;
  }
}

// These headers are accepted by OpenPicture, so DrawPicture itself must find nothing to do. The
// last case spans 32767 + 32768 + 1 = 65536 pixels, which is 0 in 16 bits.
TEST_F(DrawPictureTest, HeadersWithNothingToDrawEndAtOnce) {
  struct Case {
    const char* what;
    std::function<void(PcxHeaderFields&)> change;
  } cases[] = {
      {"0 planes", [](PcxHeaderFields& f) { f.planes = 0; }},
      {"0 bytes per line", [](PcxHeaderFields& f) { f.bytesPerLine = 0; }},
      {"negative height", [](PcxHeaderFields& f) { f.yMin = 10, f.yMax = 0; }},
      {"zero height", [](PcxHeaderFields& f) { f.yMin = 10, f.yMax = 9; }},
      {"negative width", [](PcxHeaderFields& f) { f.xMin = 100, f.xMax = 5; }},
      {"width wrapping to 0", [](PcxHeaderFields& f) { f.xMin = -32768, f.xMax = 32767; }},
  };
  for (const auto& c : cases) {
    PcxHeaderFields f;
    c.change(f);
    FillScreen(0x5A);
    // Counting writes is stricter than comparing pixels, since it also catches a write that stores
    // the value already there. The file holds a full screen of data, so a lack of data cannot be
    // the reason for the silence.
    const long writesBefore = graphics.writes;
    ASSERT_TRUE(Draw(Join(PcxHeader(f), EncodeRuns(Bytes(480 * 320, 0xFF))))) << c.what;
    EXPECT_EQ(graphics.writes, writesBefore) << c.what;
    EXPECT_EQ(graphics.PlaneEnable(), 0x0F) << c.what;
  }
}

TEST_F(DrawPictureTest, WideAndTallPicturesAreCutAtTheScreensEdges) {
  PcxHeaderFields f;
  f.xMax = 799;
  f.yMax = 599;
  f.bytesPerLine = 100;
  // Pixels outside the visible area are colour 15, so a line that ran past its 80 visible bytes
  // into the next would overwrite the pattern there.
  const auto pattern = [](int x, int y) { return x >= 640 || y >= 480 ? 15 : Pattern(x, y); };
  ASSERT_TRUE(Draw(PcxFile(f, pattern)));
  ExpectPixels(0, 640, 0, 480, Pattern);
}

TEST_F(DrawPictureTest, PlanesBeyondTheFourthChangeNothing) {
  for (int planes : {5, 8, 9, 255}) {
    FillScreen(0);
    PcxHeaderFields f;
    f.planes = static_cast<std::uint8_t>(planes);
    f.yMax = 99;
    const auto pattern = [](int x, int y) { return Pattern(x, y); };
    // Planes 4 and up carry all-ones bytes that must land nowhere.
    Bytes raw;
    const Bytes four = testing::PlaneLines(pattern, 640, 100, 4, 80);
    for (int y = 0; y < 100; ++y) {
      // Each picture line is the 320 bytes of the four real planes followed by the extra planes'
      // bytes. If the decoder failed to consume the extra ones, the next line would start in the
      // wrong place.
      raw.insert(raw.end(), four.begin() + y * 320, four.begin() + (y + 1) * 320);
      raw.insert(raw.end(), (planes - 4) * 80, 0xFF);
    }
    ASSERT_TRUE(Draw(Join(PcxHeader(f), EncodeRuns(raw))));
    ExpectPixels(0, 640, 0, 100, pattern);
    ExpectPixels(0, 640, 100, 480, [](int, int) { return 0; });
  }
}

}  // namespace
}  // namespace almanor
