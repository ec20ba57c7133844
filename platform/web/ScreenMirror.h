#pragma once
// What the screen shows, as text for assistive technology: the text screen's 25 rows, or on
// the picture screen the captions the program wrote on it. Frames and shading are left
// out, and the stretches the screen highlights (a menu's bar, an entry field) are marked.
// What a screen reader should hear after a key is what changed, not the whole screen.

#include <string>
#include <vector>

#include "platform/model/TextScreenModel.h"
#include "platform/model/VgaPlanes.h"

namespace almanor {

// A stretch of a row in UTF-8; highlighted when its background is not the screen's own.
struct MirrorRun {
  std::string text;
  bool highlighted = false;
  bool operator==(const MirrorRun&) const = default;
};
using MirrorRow = std::vector<MirrorRun>;
using ScreenText = std::vector<MirrorRow>;

// The 25 rows, code page 437 shown as Unicode, trailing blanks dropped.
ScreenText TextScreenText(const TextScreenModel& screen);
// The rows of the graphics text grid that hold characters, each from its first column.
ScreenText PictureCaptionText(const VgaPlanes& planes);

std::string RowText(const MirrorRow& row);
// The rows that hold anything but blanks, trimmed, one a line.
std::string WholeText(const ScreenText& text);
// What to tell after a key: the whole screen when it is another one; else the highlighted
// stretches that are new (the menu entry moved to, the entry field's contents; an empty
// field is "blank"); else the rows that changed. Empty when nothing changed.
std::string Announcement(const ScreenText& before, const ScreenText& after);

}  // namespace almanor
