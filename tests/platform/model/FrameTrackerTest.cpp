// A new frame exactly when the screen shows something else: the program rewrites texts
// that stay the same while it waits, which must not cost a new frame.

#include "platform/model/FrameTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "platform/model/VgaBlink.h"

namespace almanor {
namespace {

// Times given to the tracker are in nanoseconds.
constexpr std::int64_t Second = 1'000'000'000;

// The order of the members matters: they are constructed as declared, and graphics needs planes,
// while tracker needs text, graphics and notice. The cursor starts hidden so that its blinking
// makes no frames in tests about something else.
struct Screens {
  Screens() { text.SetCursorVisible(false); }
  TextScreenModel text;
  VgaPlanes planes;
  ObservedGraphics graphics{planes};
  StatusNotice notice;
  FrameTracker tracker{text, graphics, notice};
};

// The frame told, copied out of the tracker.
std::optional<Frame> ChangedFrame(FrameTracker& tracker, std::int64_t now) {
  // Asking also marks the change as told, so a second call with nothing new in between gives
  // nullopt. The copy lets a test compare an earlier frame after later calls.
  const auto update = tracker.ChangedPart(now);
  if (!update) return std::nullopt;
  return update->frame;
}

void PrintAt(TextScreenModel& text, int row, int column, std::string_view what) {
  text.PlaceCursor(row, column);
  text.Print(what, false);
}

TEST(FrameTracker, TellsTheFirstFrameAndThenOnlyChanges) {
  Screens s;
  PrintAt(s.text, 23, 35, " 9:00 am ");
  const auto first = ChangedFrame(s.tracker, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->pixels, RenderTextFrame(s.text, BlinkPhase{}).pixels);
  EXPECT_FALSE(ChangedFrame(s.tracker, 0)) << "nothing happened";

  // The menu clock printed again, the same text in the same colours.
  PrintAt(s.text, 23, 35, " 9:00 am ");
  // A second has passed too, but with no cursor shown and no blinking text, time alone makes no
  // frame.
  EXPECT_FALSE(ChangedFrame(s.tracker, Second));
  PrintAt(s.text, 23, 35, " 9:01 am ");
  const auto changed = ChangedFrame(s.tracker, Second);
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->pixels, RenderTextFrame(s.text, BlinkPhase{}).pixels);
  // The same character in another colour is another frame.
  s.text.SelectColours(15, 1);
  PrintAt(s.text, 23, 35, " 9:01 am ");
  EXPECT_TRUE(ChangedFrame(s.tracker, Second));
}

TEST(FrameTracker, AHiddenCursorMayMoveAndChangeShapeUnseen) {
  Screens s;
  // The first frame is told whatever the screen holds, so it is taken here; otherwise the check
  // below could not tell it from one caused by the hidden cursor.
  ChangedFrame(s.tracker, 0);
  s.text.PlaceCursor(10, 10);
  s.text.SetCursorShape(CursorShape::Block);
  EXPECT_FALSE(ChangedFrame(s.tracker, 0));
  s.text.SetCursorVisible(true);
  EXPECT_TRUE(ChangedFrame(s.tracker, 0));
  s.text.PlaceCursor(10, 11);
  EXPECT_TRUE(ChangedFrame(s.tracker, 0)) << "a visible cursor moved";
  s.text.SetCursorShape(CursorShape::Underline);
  EXPECT_TRUE(ChangedFrame(s.tracker, 0)) << "a visible cursor changed shape";
}

TEST(FrameTracker, BlinkingMakesFramesAtItsPhases) {
  Screens s;
  EXPECT_FALSE(s.tracker.NextBlinkChange(0)) << "nothing blinks";
  s.text.SetCursorVisible(true);
  ChangedFrame(s.tracker, 0);
  // The answer is a point in time, not a duration: one nanosecond before it the old phase still
  // holds, and at it the new frame is due.
  const auto next = s.tracker.NextBlinkChange(0);
  ASSERT_TRUE(next);
  EXPECT_EQ(next, NextBlinkChange(s.text, 0));
  EXPECT_FALSE(ChangedFrame(s.tracker, *next - 1)) << "still the first phase";
  const auto off = ChangedFrame(s.tracker, *next);
  ASSERT_TRUE(off);
  EXPECT_EQ(off->pixels, RenderTextFrame(s.text, BlinkPhaseAt(*next)).pixels);
  EXPECT_NE(off->pixels, RenderTextFrame(s.text, BlinkPhase{}).pixels) << "the cursor is off in this phase";
}

// Every pixel outside the changed part is as it was.
bool OnlyInside(const Frame& before, const Frame& after, const PixelRect& part) {
  // Both frames must have the same size, because before is read with indices made from after's
  // width and height.
  for (int y = 0; y < after.height; ++y)
    for (int x = 0; x < after.width; ++x) {
      // The right and bottom edges are exclusive: a part at x 480 that is 9 wide covers 480 to
      // 488.
      const bool inside = x >= part.x && x < part.x + part.width && y >= part.y && y < part.y + part.height;
      const std::size_t i = static_cast<std::size_t>(y) * after.width + x;
      if (!inside && before.pixels[i] != after.pixels[i]) return false;
    }
  return true;
}

TEST(FrameTracker, ABlinkingCursorChangesItsCellAlone) {
  Screens s;
  PrintAt(s.text, 6, 60, "CA");
  s.text.SetCursorVisible(true);
  s.text.PlaceCursor(6, 61);
  ASSERT_TRUE(s.tracker.ChangedPart(0));
  const auto next = s.tracker.NextBlinkChange(0);
  ASSERT_TRUE(next);
  const auto off = s.tracker.ChangedPart(*next);
  ASSERT_TRUE(off);
  // Screen positions count from 1 and pixels from 0, so the cursor at row 6, column 61 has 60
  // cells to its left and 5 above.
  const PixelRect cell{60 * TextCellWidth, 5 * TextCellHeight, TextCellWidth, TextCellHeight};
  EXPECT_EQ(off->changed, cell);
  EXPECT_EQ(off->frame.pixels, RenderTextFrame(s.text, BlinkPhaseAt(*next)).pixels);
  // A key typed as the cursor shows again: it moves on, and the cell it left shows the letter.
  const auto on = s.tracker.NextBlinkChange(*next);
  ASSERT_TRUE(on);
  PrintAt(s.text, 6, 62, "X");
  s.text.PlaceCursor(6, 63);
  const auto typed = s.tracker.ChangedPart(*on);
  ASSERT_TRUE(typed);
  // The part covers column 62 with the new X and column 63 with the cursor. Column 61 is not in
  // it: the off phase had already redrawn that cell without the cursor, so its pixels stay as they
  // are.
  EXPECT_EQ(typed->changed, (PixelRect{61 * TextCellWidth, 5 * TextCellHeight, 2 * TextCellWidth, TextCellHeight}));
}

// Whatever changes, the frame kept is the one a whole redraw gives, and the part told holds
// every pixel that changed.
TEST(FrameTracker, TheChangedPartHoldsEveryChangedPixel) {
  Screens s;
  // The fixed seed makes a failing step number repeatable. Taking a remainder keeps the sequence
  // the same across standard libraries, which a distribution object would not promise.
  std::mt19937 random(22);
  // Gives 0 to n - 1, hence the 1 added for rows and columns.
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::vector<std::function<void()>> changes = {
      [&] { s.text.WriteCell(1 + pick(ScreenRows), 1 + pick(ScreenColumns),
                             MakeCell(static_cast<std::uint8_t>(pick(256)), static_cast<std::uint8_t>(pick(256)))); },
      [&] { s.text.PlaceCursor(1 + pick(ScreenRows), 1 + pick(ScreenColumns)); },
      [&] { s.text.SetCursorVisible(pick(2) == 0); },
      [&] { s.text.SetCursorShape(pick(2) ? CursorShape::Block : CursorShape::Underline); },
      [&] { PrintAt(s.text, 1 + pick(ScreenRows), 1, "a line of text that runs on"); },
  };
  Frame before = *ChangedFrame(s.tracker, 0);
  std::int64_t now = 0;
  int told = 0;
  for (int step = 0; step < 400; ++step) {
    changes[static_cast<std::size_t>(pick(static_cast<int>(changes.size())))]();
    // Time moves on by 0, 57 or 114 milliseconds, so some steps test a screen change alone and
    // others mix it with a blink.
    now += pick(3) * 57'000'000;  // sometimes into another blink phase
    const auto update = s.tracker.ChangedPart(now);
    // Some steps alter nothing visible, such as moving a hidden cursor. The frame in before then
    // still stands for what is shown.
    if (!update) continue;
    ++told;
    // Two separate promises: the kept frame equals a full redraw, so no partial redraw left old
    // pixels behind, and the told part is wide enough for a display that copies only that part.
    ASSERT_EQ(update->frame.pixels, RenderTextFrame(s.text, TextFrameStateAt(s.text, now).blink).pixels) << step;
    ASSERT_TRUE(OnlyInside(before, update->frame, update->changed)) << step;
    before = update->frame;
  }
  // Keeps the loop from passing with its checks mostly skipped: more than half of the 400 steps
  // must have told a frame.
  EXPECT_GT(told, 200);
}

TEST(FrameTracker, ANoticeStandsOverTheStatusRowUntilDismissed) {
  Screens s;
  PrintAt(s.text, 25, 69, " CAP ");
  const auto plain = ChangedFrame(s.tracker, 0);
  ASSERT_TRUE(plain);
  s.notice.Post("Print job 1 could not be kept");
  const auto noticed = ChangedFrame(s.tracker, 0);
  ASSERT_TRUE(noticed);
  // The expected picture is built on a copy of the screen, so the notice gets into the expectation
  // without being written to the real text.
  TextScreenModel expected = s.text;
  TextScreenModel::Cells cells = s.text.AllCells();
  OverlayStatusNotice(cells, "Print job 1 could not be kept");
  // The cells lie row after row from index 0, so row 25 starts at 24 * 80 = 1920 and its column 1
  // is cell 1920.
  for (int column = 1; column <= 80; ++column) expected.WriteCell(25, column, cells[24 * 80 + column - 1]);
  EXPECT_EQ(noticed->pixels, RenderTextFrame(expected, BlinkPhase{}).pixels);
  EXPECT_FALSE(ChangedFrame(s.tracker, 0));
  s.notice.Dismiss();
  const auto dismissed = ChangedFrame(s.tracker, 0);
  ASSERT_TRUE(dismissed);
  // The notice only covers the row, so the text under it comes back pixel for pixel.
  EXPECT_EQ(dismissed->pixels, plain->pixels);
}

TEST(FrameTracker, APictureIsANewFrameOnlyWhenItsPlanesOrColoursChange) {
  Screens s;
  ChangedFrame(s.tracker, 0);
  s.graphics.SetVideoMode(video_mode::Graphics640x480, false);
  const auto picture = ChangedFrame(s.tracker, 0);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 640);
  EXPECT_EQ(picture->pixels, RenderPictureFrame(s.planes).pixels);
  EXPECT_FALSE(s.tracker.NextBlinkChange(0)) << "pictures do not blink";
  // The text screen behind the picture is not shown.
  PrintAt(s.text, 1, 1, "hidden");
  EXPECT_FALSE(ChangedFrame(s.tracker, Second));
  // A read touches the planes' interface but not the picture, so it must not count as a change,
  // unlike the write below.
  s.graphics.ReadByte(0);
  EXPECT_FALSE(ChangedFrame(s.tracker, Second));
  s.graphics.WriteByte(0, 0xFF);
  const auto drawn = ChangedFrame(s.tracker, Second);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->pixels, RenderPictureFrame(s.planes).pixels);
  s.graphics.SetVideoMode(video_mode::Text80, true);
  const auto text = ChangedFrame(s.tracker, Second);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->width, 720);
  // Text printed while the picture was up appears now, since the text screen went on taking
  // changes behind it.
  EXPECT_EQ(text->pixels, RenderTextFrame(s.text, BlinkPhase{}).pixels);
}

}  // namespace
}  // namespace almanor
