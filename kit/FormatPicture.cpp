/*
 * Lays a whole number out by a text picture: literal text, a run of # and commas that sets the
 * field, and more literal text. Both public overloads end in FormatWhole, which parses the
 * picture, groups the digits if the run holds a comma, and pads on the left. No state is kept
 * between calls.
 */
#include "kit/FormatPicture.h"

#include <cmath>
#include <cstdlib>

namespace almanor {

namespace {

struct Picture {
  std::string_view leading;
  int width = 0;
  bool separators = false;
  std::string_view trailing;
};

Picture ParsePicture(std::string_view picture) {
  Picture parsed;
  // A picture without # is all leading text with width 0, so its number comes out behind "%":
  // "Total" with 5 gives "Total%5".
  const std::size_t start = picture.find('#');
  if (start == std::string_view::npos) {
    parsed.leading = picture;
    return parsed;
  }
  std::size_t end = start;
  while (end < picture.size() && (picture[end] == '#' || picture[end] == ',')) ++end;
  parsed.leading = picture.substr(0, start);
  // Commas count towards the width: "##,###,###" is 10 wide, so 1234567 becomes "1,234,567" behind
  // one blank.
  parsed.width = static_cast<int>(end - start);
  parsed.separators = picture.substr(start, end - start).find(',') != std::string_view::npos;
  parsed.trailing = picture.substr(end);
  return parsed;
}

std::string GroupThousands(const std::string& digits) {
  std::string grouped;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes in where the digits left are a multiple of three: "1234" gets one before index
    // 1.
    if (i > 0 && (n - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

std::string FormatWhole(std::string_view pictureText, long long value) {
  const Picture picture = ParsePicture(pictureText);
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string number = picture.separators ? GroupThousands(digits) : digits;
  if (value < 0) number.insert(0, "-");
  const int length = static_cast<int>(number.size());
  // A number never gets cut: one that does not fit is shown whole behind "%".
  std::string field = length <= picture.width
                          ? std::string(picture.width - length, ' ') + number
                          : "%" + number;
  return std::string(picture.leading) + field + std::string(picture.trailing);
}

}  // namespace

std::string FormatPicture(std::string_view picture, std::int32_t value) {
  return FormatWhole(picture, value);
}

std::string FormatPicture(std::string_view picture, double value) {
  return FormatWhole(picture, std::llround(value));
}

}  // namespace almanor
