// The mouse driver's pointer count: shown only while every hide has been matched by a show.

#include "platform/model/MouseDriver.h"

#include <gtest/gtest.h>

namespace almanor {
namespace {

TEST(MouseDriver, AResetAnswersThatTheDriverIsThere) {
  MouseDriver mouse;
  EXPECT_TRUE(mouse.Reset());
}

TEST(MouseDriver, AResetHidesThePointerAndShowsMatchHides) {
  MouseDriver mouse;
  EXPECT_TRUE(mouse.PointerShown()) << "before the program resets the driver";
  mouse.Reset();
  EXPECT_FALSE(mouse.PointerShown());
  // A block copy's hide and show leave the pointer as it was.
  mouse.HidePointer();
  mouse.ShowPointer();
  EXPECT_FALSE(mouse.PointerShown());
  mouse.ShowPointer();
  EXPECT_TRUE(mouse.PointerShown());
  // Shows beyond the count do not bank: one hide hides again.
  mouse.ShowPointer();
  mouse.HidePointer();
  EXPECT_FALSE(mouse.PointerShown());
}

}  // namespace
}  // namespace almanor
