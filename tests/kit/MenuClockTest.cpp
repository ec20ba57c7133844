/*
 * Checks the menu's clock text: a twelve-hour time without a leading zero on the hour, with a
 * blank at each end.
 */
#include "kit/MenuClock.h"

#include <gtest/gtest.h>

namespace almanor {
namespace {

TEST(MenuClock, ReadsTwelveAtMidnightAndNoon) {
  const struct {
    int hour, minute;
    const char* text;
  } cases[] = {{0, 0, " 12:00 am "}, {12, 0, " 12:00 pm "}, {9, 5, " 9:05 am "},
               {13, 7, " 1:07 pm "}, {23, 59, " 11:59 pm "}, {11, 30, " 11:30 am "}};
  for (const auto& c : cases) EXPECT_EQ(MenuClock({c.hour, c.minute}), c.text);
}

}  // namespace
}  // namespace almanor
