#pragma once
// An X display of the test's own: an Xvfb server on the first free display number, with
// openbox managing its windows where the test needs a window manager, each stopped by its
// pid at the end; and an Xlib connection to find, read, resize, minimise, cover and close
// the windows on it and to see what is drawn in them.

#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "platform/model/ScreenArea.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RgbImage.h"

struct _XDisplay;

namespace almanor::testing {

using WindowId = unsigned long;

enum class WindowManager { Absent, Openbox };

class PrivateDisplay {
 public:
  static constexpr int Width = 1280, Height = 1024;

  // Throws std::runtime_error when the server or the window manager does not start.
  explicit PrivateDisplay(WindowManager manager = WindowManager::Absent);
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // ":N", as DISPLAY holds it.
  const std::string& Name() const { return name_; }
  // The application's window with this title, once one is shown (inside the window
  // manager's frame, where there is one).
  std::optional<WindowId> FindWindow(const std::string& title);
  bool Viewable(WindowId window);
  // A property of 32-bit numbers (CARDINAL), as Xlib hands them over; empty without it.
  std::vector<unsigned long> Numbers(WindowId window, const std::string& property);
  // The window's WM_CLASS: its instance name and class name, a comma between.
  std::string ClassOf(WindowId window);
  // The window's pixels; empty when it is gone.
  RgbImage Capture(WindowId window);
  void Resize(WindowId window, int width, int height);
  // Asks the window to close, as a window manager's close button does.
  void Close(WindowId window);
  // As a task bar does: minimises the window, or shows it again with the focus (the
  // window manager does it).
  void Minimise(WindowId window);
  void Activate(WindowId window);
  // A window of the test's own over the whole screen, until it is taken away.
  WindowId CoverTheScreen();
  void TakeAway(WindowId cover);

  // From now on the rectangles drawn in the window are noted, each as it is drawn.
  void WatchDrawing(WindowId window);
  // The rectangles drawn since the last call (at most one window is watched).
  std::vector<PixelRect> TakeDrawing();

 private:
  std::optional<WindowId> FindWindowUnder(unsigned long parent, const std::string& title);

  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<ChildProcess> manager_;  // stopped before the server
  std::string name_;
  _XDisplay* x_ = nullptr;
  int damageEvents_ = 0;  // the first event number of the DAMAGE extension
  unsigned long damage_ = 0;
};

}  // namespace almanor::testing
