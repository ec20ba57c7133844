#pragma once
// A desktop window showing frames of the VGA screen, sharply scaled in the monitor's 4:3
// shape (see SharpScaling.h).

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/model/VgaFrame.h"
#include "platform/window/SharpScaling.h"

namespace almanor {

class FrameWindow {
 public:
  // Opens at the largest whole multiple of 640x480 that fits the usable desktop, starting
  // SDL's video when it is not yet; throws NoDisplay when no window can be made.
  explicit FrameWindow(const std::string& title);
  ~FrameWindow();
  FrameWindow(const FrameWindow&) = delete;
  FrameWindow& operator=(const FrameWindow&) = delete;

  void Show(Frame frame);
  // The frame shown, as it is before scaling.
  const Frame& Shown() const { return frame_; }
  // Draws the frame again, for a window that was resized or uncovered.
  void Redraw();
  // The renderer lost its textures (its device was reset): they are made afresh.
  void TexturesLost();
  void ToggleFullScreen();
  Uint32 Id() const { return SDL_GetWindowID(window_); }
  // A descriptor that is readable while the display has events for the process, for a
  // program waiting on other descriptors too; nothing where the display gives none.
  std::optional<int> EventDescriptor() const;

 private:
  PixelRect Area() const;
  // The frame enlarged by whole factors for the window's present size.
  SDL_Texture* Enlarge();
  void UploadFrame();
  SDL_Texture* EnlargedTexture(WholeFactors factors);
  void DropTextures();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frameTexture_ = nullptr;     // the frame as it is
  SDL_Texture* enlargedTexture_ = nullptr;  // enlarged by whole factors, nearest pixel
  WholeFactors enlargedBy_;
  Frame frame_;
  bool uploaded_ = false;
};

}  // namespace almanor
