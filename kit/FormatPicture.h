#pragma once
// Numbers through number pictures such as "##,###,###".

#include <cstdint>
#include <string>
#include <string_view>

namespace almanor {

std::string FormatPicture(std::string_view picture, std::int32_t value);
// A fraction is first rounded to the nearest whole number, halves away from zero.
std::string FormatPicture(std::string_view picture, double value);

}  // namespace almanor
