/*
 * Checks that drawing the lock indicators on row 25 puts back the cursor and the colour.
 */
#include "kit/LockIndicators.h"

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"

namespace almanor {
namespace {

TEST(LockIndicators, LeaveTheCursorWhereItWas) {
  HeadlessPlatform p;
  p.keys.Locks() = CapsLockFlag | NumLockFlag;
  p.screen.PlaceCursor(6, 67);
  LockIndicators(p.screen, p.keys);
  EXPECT_EQ(p.Text(25, 69, 11), " CAP   NUM ");
  // Column 75 is the blank before NUM, so the reversed colour covers the padding too.
  EXPECT_EQ(p.Attribute(25, 75), 0x70);
  EXPECT_EQ(p.screen.Cursor(), (CursorPosition{6, 67}));
  EXPECT_EQ(p.screen.CurrentAttribute(), 7);
}

}  // namespace
}  // namespace almanor
