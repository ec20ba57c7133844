#include "platform/window/FrameWindow.h"

#include <SDL_syswm.h>

#include "platform/window/SdlVideo.h"

namespace almanor {

namespace {

constexpr int FramePixelBytes = 4;

int OpeningScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return OpeningMultiple(usable.w, usable.h);
}

void DestroyTexture(SDL_Texture*& texture) {
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
}

}  // namespace

FrameWindow::FrameWindow(const std::string& title) {
  StartSdlVideo();
  const int scale = OpeningScale();
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, AreaBaseWidth * scale,
                             AreaBaseHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    const std::string why = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    throw NoDisplay("no window: " + why);
  }
}

FrameWindow::~FrameWindow() {
  DropTextures();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void FrameWindow::DropTextures() {
  DestroyTexture(frameTexture_);
  DestroyTexture(enlargedTexture_);
  uploaded_ = false;
}

void FrameWindow::Show(Frame frame) {
  frame_ = std::move(frame);
  uploaded_ = false;
  Redraw();
}

void FrameWindow::UploadFrame() {
  int width = 0, height = 0;
  if (frameTexture_) SDL_QueryTexture(frameTexture_, nullptr, nullptr, &width, &height);
  if (width != frame_.width || height != frame_.height) {
    DestroyTexture(frameTexture_);
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame_.width,
                                      frame_.height);
    if (!frameTexture_) return;
    SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
  }
  SDL_UpdateTexture(frameTexture_, nullptr, frame_.pixels.data(), frame_.width * FramePixelBytes);
  uploaded_ = true;
}

SDL_Texture* FrameWindow::EnlargedTexture(WholeFactors factors) {
  if (enlargedTexture_ && factors == enlargedBy_) {
    int width = 0, height = 0;
    SDL_QueryTexture(enlargedTexture_, nullptr, nullptr, &width, &height);
    if (width == frame_.width * factors.x && height == frame_.height * factors.y) return enlargedTexture_;
  }
  DestroyTexture(enlargedTexture_);
  enlargedTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                       frame_.width * factors.x, frame_.height * factors.y);
  if (enlargedTexture_) SDL_SetTextureScaleMode(enlargedTexture_, SDL_ScaleModeLinear);
  enlargedBy_ = factors;
  return enlargedTexture_;
}

void FrameWindow::Redraw() {
  SDL_Texture* enlarged = frame_.width > 0 ? Enlarge() : nullptr;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  if (enlarged) {
    const PixelRect area = Area();
    const SDL_Rect to{area.x, area.y, area.width, area.height};
    SDL_RenderCopy(renderer_, enlarged, nullptr, &to);
  }
  SDL_RenderPresent(renderer_);
}

void FrameWindow::TexturesLost() {
  DropTextures();
  Redraw();
}

PixelRect FrameWindow::Area() const {
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  return ScreenArea(outputWidth, outputHeight);
}

SDL_Texture* FrameWindow::Enlarge() {
  if (!uploaded_) UploadFrame();
  SDL_Texture* enlarged = EnlargedTexture(WholeEnlargement(frame_.width, frame_.height, Area()));
  if (!frameTexture_ || !enlarged) return nullptr;
  SDL_SetRenderTarget(renderer_, enlarged);
  SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return enlarged;
}

std::optional<int> FrameWindow::EventDescriptor() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return ConnectionNumber(info.info.x11.display);
}

void FrameWindow::ToggleFullScreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace almanor
