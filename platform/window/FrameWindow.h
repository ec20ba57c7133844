#pragma once
// A desktop window showing frames of the VGA screen in the monitor's 4:3 shape (see
// ScreenArea.h), scaled by area (AreaScaler.h) into the window's own surface: whole factors
// come out as the nearest pixel, any other size as sharp as area weighting allows.
//
// Drawing is done here, without the GPU: on a desktop drawn by software OpenGL (virtual
// machines, remote desktops) a renderer costs a sixth of a core or more for a blinking
// cursor, the window's shared-memory surface a few hundredths of a percent. Only the pixels
// that changed are drawn, and nothing at all while nobody can see the window.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/model/AreaScaler.h"
#include "platform/model/VgaFrame.h"

struct _XDisplay;  // Xlib's Display

namespace almanor {

class FrameWindow {
 public:
  // Opens at the OpeningSize of the desktop, with the program's icon, starting SDL's video
  // when it is not yet; throws NoDisplay when no window can be made.
  explicit FrameWindow(const std::string& title);
  ~FrameWindow();
  FrameWindow(const FrameWindow&) = delete;
  FrameWindow& operator=(const FrameWindow&) = delete;

  // Shows the frame: draws `changed`, the rectangle where it differs from the frame shown.
  void Show(const Frame& frame, const PixelRect& changed);
  // The frame shown, as it is before scaling.
  const Frame& Shown() const { return frame_; }
  // What the window showed is gone (it was uncovered, shown again): the picture is put back
  // at the next Show or Refresh, from the surface as it was drawn, without scaling anew.
  void Invalidate() { windowStale_ = true; }
  // SDL says part of the window was exposed. On X11 the display's own Expose has told
  // already whether the picture put back since covers it.
  void Exposed() {
    if (x11Window_ == 0) Invalidate();
  }
  // Draws what is due: the whole picture for a new surface (the window was resized) or a frame
  // shown while nobody saw it, or the picture put back.
  void Refresh();
  // A message of the display's own, which SDL passes on.
  void Handle(const SDL_SysWMmsg& message);
  // Whether anyone can see the window: it is not minimised, hidden or fully covered. Nothing
  // is drawn while it is not.
  bool Seen() const;
  void ToggleFullScreen();
  Uint32 Id() const { return SDL_GetWindowID(window_); }
  // A descriptor that is readable while the display has events for the process, for a
  // program waiting on other descriptors too; nothing where the display gives none.
  std::optional<int> EventDescriptor() const;

 private:
  // The window's surface, with the scaler made for it and the frame; nothing while SDL has
  // none to give.
  SDL_Surface* Surface();
  void DrawWhole(SDL_Surface* surface);
  // The whole surface to the window, where the window lost it.
  void PutBack();
  // Scales the area's pixels of `target`, a rectangle of the 4:3 area, onto the surface.
  void Draw(SDL_Surface* surface, const PixelRect& target);

  SDL_Window* window_ = nullptr;
  ::_XDisplay* x11Display_ = nullptr;  // the X11 display, where the window is on one
  unsigned long x11Window_ = 0;
  // The request that put the whole picture back last: an exposure the display made before
  // it had that request is covered by it.
  unsigned long putBackRequest_ = 0;
  unsigned long frameExtents_ = 0;  // the property in which the window manager tells its frame
  bool fitted_ = false;  // to the desktop with the frame, once
  Frame frame_;
  PixelRect area_;  // of the surface
  std::optional<AreaScaler> scaler_;
  struct ScaledSizes {
    int frameWidth, frameHeight, surfaceWidth, surfaceHeight;
    bool operator==(const ScaledSizes&) const = default;
  };
  std::optional<ScaledSizes> scaledFor_;
  // The scaled area, for a surface whose pixels are not 0xRRGGBB words: converted from here.
  std::vector<std::uint32_t> scaled_;
  bool surfaceStale_ = true;  // the surface does not show the frame
  bool windowStale_ = true;   // the window does not show the surface
  bool covered_ = false;
};

}  // namespace almanor
