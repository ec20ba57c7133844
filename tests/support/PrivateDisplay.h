#pragma once
// An X display of the test's own: an Xvfb server on the first free display number,
// stopped by its pid at the end, and an Xlib connection to find, read, resize and close
// the windows on it.

#include <memory>
#include <optional>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/RgbImage.h"

struct _XDisplay;

namespace almanor::testing {

using WindowId = unsigned long;

class PrivateDisplay {
 public:
  static constexpr int Width = 1280, Height = 1024;

  // Throws std::runtime_error when the server does not start.
  PrivateDisplay();
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // ":N", as DISPLAY holds it.
  const std::string& Name() const { return name_; }
  // The top-level window with this title, once one is shown.
  std::optional<WindowId> FindWindow(const std::string& title);
  // The window's pixels; empty when it is gone.
  RgbImage Capture(WindowId window);
  void Resize(WindowId window, int width, int height);
  // Asks the window to close, as a window manager's close button does.
  void Close(WindowId window);

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
  _XDisplay* x_ = nullptr;
};

}  // namespace almanor::testing
