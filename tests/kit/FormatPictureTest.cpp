/*
 * Checks numbers laid out by a picture of # places and commas, with text around the field kept as
 * it stands. Whole numbers and fractions go through the same function, and the fractions are
 * rounded first.
 */
#include "kit/FormatPicture.h"

#include <gtest/gtest.h>

namespace almanor {
namespace {

TEST(FormatPicture, WholeNumbers) {
  // A minus sign takes a place, so -12 fills ### while -100 overflows and is printed whole behind
  // a %. A comma with no digit before it becomes a blank, as in 345 under ##,###.
  const struct {
    const char* picture;
    std::int32_t value;
    const char* text;
  } cases[] = {
      {"##,###,###", 551947, "   551,947"},
      {"##,###,###", 29839250, "29,839,250"},
      {"###,### ", 570833, "570,833 "},
      {"###,### ", 1054, "  1,054 "},
      {"##,###", 20320, "20,320"},
      {"##,###", 345, "   345"},
      {"###", -3, " -3"},
      {"###", -12, "-12"},
      {"###", 0, "  0"},
      {"###", -100, "%-100"},
      {"##", 1, " 1"},
      {"##", 50, "50"},
      {"##", 100, "%100"},
      {"Page ##", 3, "Page  3"},
      {"Page ##", 12, "Page 12"},
      {",##", 5, ", 5"},                 // a comma before the field is literal
      {"#,#", 1234, "%1,234"},           // separators wherever the commas stand
      {"##", 1234567, "%1234567"},       // never cut, however far it overflows
      {"##,###,###", -1234567, "-1,234,567"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatPicture(c.picture, c.value), c.text) << c.picture << " with " << c.value;
}

TEST(FormatPicture, FractionsRoundHalvesAwayFromZero) {
  // Halves tell the rounding rules apart: 2.5 must give 3, where rounding to even would give 2.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {551947.0 / 570833.0, "   1"},
      {7748634.0 / 7468.0, "1038"},
      {0.4, "   0"},
      {2.5, "   3"},
      {-2.5, "  -3"},
      {1.49, "   1"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPicture("####", c.value), c.text) << c.value;
}

}  // namespace
}  // namespace almanor
