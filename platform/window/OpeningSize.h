#pragma once
// The size a window opens at: the largest 4:3 area that fits the desktop's usable area
// (the screen less its panels), so that the text is as large and as sharp as the desktop
// allows; at least 640x480, but never larger than the screen itself.

namespace almanor {

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

constexpr WindowSize SmallestOpening{640, 480};

WindowSize OpeningSize(WindowSize usable, WindowSize screen);

}  // namespace almanor
