#pragma once
// What whole-program tests read back from the screen: texts and attributes of a moment
// (a copy of every cell), the screens they recognise, and images to fill it with.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/headless/HeadlessPlatform.h"
#include "records/ScreenImage.h"

namespace almanor::testing {

inline constexpr std::string_view MenuTitle = "\x10\x10 Main Menu \x11\x11";
inline constexpr std::string_view PrintQuestion = "Print this Screen (Y/N)?  -  <Return> to continue";

// Rows and columns from 1, as on the screen.
std::string TextIn(const TextScreenModel::Cells& cells, int row, int column, int length);
std::string RowIn(const TextScreenModel::Cells& cells, int row);
std::uint8_t AttributeIn(const TextScreenModel::Cells& cells, int row, int column);

// The main menu's title stands on row 6.
bool AtMainMenu(const HeadlessPlatform& platform);

// Every cell a different character and attribute.
ScreenImage NumberedImage();
// Straight into the screen's cells, without the program's block copies.
void FillScreen(HeadlessPlatform& platform, const ScreenImage& image);

}  // namespace almanor::testing
