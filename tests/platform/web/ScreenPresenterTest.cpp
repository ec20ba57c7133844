// Which frame the page shows: a frame only when the screen would look different, in each
// phase of its blinking, and the picture while the graphics mode is on.

#include <gtest/gtest.h>

#include "platform/model/VgaBlink.h"
#include "platform/web/ScreenPresenter.h"

namespace almanor {
namespace {

struct Screens {
  TextScreenModel text;
  VgaPlanes planes;
  ObservedGraphics graphics{planes};
  ScreenPresenter presenter{text, graphics};
};

// A moment in the first (visible) half of every blink cycle, and one in the cursor's off half.
constexpr std::int64_t Visible = 0;
constexpr std::int64_t CursorHidden = 130'000'000;  // frame 9 of the cursor's 16

TEST(ScreenPresenter, ShowsAFrameOnlyWhenTheScreenLooksDifferent) {
  Screens s;
  s.text.SetCursorVisible(false);
  const auto first = s.presenter.FrameIfChanged(Visible);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->frame.pixels, RenderTextFrame(s.text, BlinkPhase{}).pixels);
  EXPECT_FALSE(s.presenter.FrameIfChanged(Visible));
  // A program polling at its menu draws the same clock again and again.
  s.text.PlaceCursor(23, 35);
  s.text.Print("9:00 am", true);
  ASSERT_TRUE(s.presenter.FrameIfChanged(Visible));
  s.text.PlaceCursor(23, 35);
  s.text.Print("9:00 am", true);
  s.text.SelectColours(7, 0);
  EXPECT_FALSE(s.presenter.FrameIfChanged(Visible));
  s.text.WriteCell(1, 1, MakeCell('A', 0x1F));
  const auto changed = s.presenter.FrameIfChanged(Visible);
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->frame.pixels, RenderTextFrame(s.text, BlinkPhase{}).pixels);
}

TEST(ScreenPresenter, ShowsTheCursorInEachPhaseOfItsBlink) {
  Screens s;
  s.text.PlaceCursor(10, 10);
  const auto on = s.presenter.FrameIfChanged(Visible);
  ASSERT_TRUE(on);
  EXPECT_TRUE(on->allVisible);
  EXPECT_EQ(s.presenter.NextBlinkChange(Visible), NextBlinkChange(s.text, Visible));
  const auto off = s.presenter.FrameIfChanged(CursorHidden);
  ASSERT_TRUE(off);
  EXPECT_FALSE(off->allVisible);
  EXPECT_EQ(off->frame.pixels, RenderTextFrame(s.text, BlinkPhase{true, false}).pixels);
  EXPECT_NE(off->frame.pixels, on->frame.pixels);
}

TEST(ScreenPresenter, AHiddenCursorNeverBlinks) {
  Screens s;
  s.text.SetCursorVisible(false);
  ASSERT_TRUE(s.presenter.FrameIfChanged(Visible));
  EXPECT_FALSE(s.presenter.FrameIfChanged(CursorHidden));
  EXPECT_FALSE(s.presenter.NextBlinkChange(Visible));
}

TEST(ScreenPresenter, ShowsThePictureWhileTheGraphicsModeIsOn) {
  Screens s;
  ASSERT_TRUE(s.presenter.FrameIfChanged(Visible));
  s.graphics.SetVideoMode(video_mode::Graphics640x480, false);
  s.graphics.WriteByte(0, 0xF0);
  const auto picture = s.presenter.FrameIfChanged(CursorHidden);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->frame.width, 640);
  EXPECT_EQ(picture->frame.pixels, RenderPictureFrame(s.planes).pixels);
  EXPECT_TRUE(picture->allVisible);
  EXPECT_FALSE(s.presenter.NextBlinkChange(Visible));
  EXPECT_FALSE(s.presenter.FrameIfChanged(Visible));
  s.graphics.WriteByte(1, 0x0F);
  EXPECT_TRUE(s.presenter.FrameIfChanged(Visible));
  s.graphics.SetVideoMode(video_mode::Text80, false);
  const auto text = s.presenter.FrameIfChanged(Visible);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->frame.width, 720);
}

}  // namespace
}  // namespace almanor
