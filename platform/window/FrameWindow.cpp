#include "platform/window/FrameWindow.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "platform/window/OpeningSize.h"
#include "platform/window/SdlVideo.h"
#include "platform/window/WindowIcon.h"

namespace almanor {

namespace {

// The desktop entry's StartupWMClass: whatever the executable is called, its windows are
// the entry's.
char ClassName[] = "almanor";
constexpr Uint32 Black = 0;

// The opening size on the window's display, for a window whose frame (title bar, borders)
// takes this much of the desktop as well.
WindowSize DesktopOpeningSize(SDL_Window* window, WindowSize frame) {
  const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
  SDL_Rect usable{}, screen{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || SDL_GetDisplayBounds(display, &screen) != 0)
    return SmallestOpening;
  return OpeningSize({usable.w - frame.width, usable.h - frame.height}, {screen.w, screen.h});
}

// The window manager's frame is known only once the manager has taken the window: a window
// that would not fit the desktop with it is made smaller, so that none of it lies off the
// screen. Answers whether the frame was known.
bool FitIntoDesktop(SDL_Window* window) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 || top + left + bottom + right == 0)
    return false;
  const WindowSize fitting = DesktopOpeningSize(window, {left + right, top + bottom});
  WindowSize size;
  SDL_GetWindowSize(window, &size.width, &size.height);
  if (fitting.width < size.width) {
    SDL_SetWindowSize(window, fitting.width, fitting.height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  return true;
}

std::optional<SDL_SysWMinfo> SystemInfo(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return std::nullopt;
  return info;
}

// X11 tells a window whether it is covered only when asked, and SDL does not ask.
void PrepareX11Window(const SDL_SysWMinfo& info) {
  ::Display* display = info.info.x11.display;
  const ::Window window = info.info.x11.window;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes))
    XSelectInput(display, window, attributes.your_event_mask | VisibilityChangeMask);
  XClassHint names{ClassName, ClassName};
  XSetClassHint(display, window, &names);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

SDL_Rect SdlRect(const PixelRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

FrameWindow::FrameWindow(const std::string& title) {
  StartSdlVideo();
  const WindowSize size = DesktopOpeningSize(nullptr, {});
  // Hidden until it is complete, so that the desktop meets it with its icon and class.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) throw NoDisplay(std::string("no window: ") + SDL_GetError());
  GiveProgramIcon(window_);
  if (const auto info = SystemInfo(window_); info && info->subsystem == SDL_SYSWM_X11) {
    PrepareX11Window(*info);
    x11Display_ = info->info.x11.display;
    x11Window_ = info->info.x11.window;
    frameExtents_ = XInternAtom(info->info.x11.display, "_NET_FRAME_EXTENTS", False);
  }
  SDL_ShowWindow(window_);
  // Most window managers tell the frame before they show the window; others soon after.
  SDL_PumpEvents();
  fitted_ = FitIntoDesktop(window_);
  // The surface's shared memory is set up now, not in the middle of the program's first wait.
  Refresh();
}

FrameWindow::~FrameWindow() { SDL_DestroyWindow(window_); }

bool FrameWindow::Seen() const {
  return !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) && !covered_;
}

void FrameWindow::Show(const Frame& frame, const PixelRect& changed) {
  frame_ = frame;
  if (!Seen()) {
    surfaceStale_ = true;
    return;
  }
  SDL_Surface* surface = Surface();
  if (!surface) return;
  if (surfaceStale_) return DrawWhole(surface);
  if (changed.Empty()) return PutBack();
  const PixelRect target = scaler_->TargetOf(changed);
  Draw(surface, target);
  if (windowStale_) return PutBack();
  const SDL_Rect shown = SdlRect({area_.x + target.x, area_.y + target.y, target.width, target.height});
  SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
}

void FrameWindow::Refresh() {
  if (!Seen()) return;
  SDL_Surface* surface = Surface();
  if (!surface) return;
  if (surfaceStale_) return DrawWhole(surface);
  PutBack();
}

void FrameWindow::PutBack() {
  if (!windowStale_) return;
  if (x11Display_) putBackRequest_ = NextRequest(x11Display_);
  SDL_UpdateWindowSurface(window_);
  windowStale_ = false;
}

SDL_Surface* FrameWindow::Surface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return nullptr;
  const ScaledSizes sizes{frame_.width, frame_.height, surface->w, surface->h};
  if (scaledFor_ != sizes) {
    area_ = ScreenArea(surface->w, surface->h);
    if (frame_.width > 0 && !area_.Empty()) scaler_.emplace(frame_.width, frame_.height, area_.width, area_.height);
    else scaler_.reset();
    scaledFor_ = sizes;
    surfaceStale_ = true;
  }
  return surface;
}

void FrameWindow::DrawWhole(SDL_Surface* surface) {
  SDL_FillRect(surface, nullptr, Black);
  if (scaler_) Draw(surface, {0, 0, area_.width, area_.height});
  surfaceStale_ = false;
  windowStale_ = true;
  PutBack();
}

void FrameWindow::Draw(SDL_Surface* surface, const PixelRect& target) {
  if (!scaler_) return;
  auto* surfaceRow = static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t{area_.y} * surface->pitch;
  const int pixelBytes = surface->format->BytesPerPixel;
  if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
    auto* area = reinterpret_cast<std::uint32_t*>(surfaceRow) + area_.x;
    return scaler_->Scale(frame_, target, area, surface->pitch / pixelBytes);
  }
  scaled_.resize(static_cast<std::size_t>(area_.width) * area_.height);
  scaler_->Scale(frame_, target, scaled_.data(), area_.width);
  const std::uint32_t* from = scaled_.data() + std::ptrdiff_t{target.y} * area_.width + target.x;
  std::uint8_t* to = surfaceRow + std::ptrdiff_t{target.y} * surface->pitch + std::ptrdiff_t{area_.x + target.x} * pixelBytes;
  SDL_ConvertPixels(target.width, target.height, SDL_PIXELFORMAT_RGB888, from, area_.width * 4,
                    surface->format->format, to, surface->pitch);
}

void FrameWindow::Handle(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message.msg.x11.event;
  if (event.xany.window != x11Window_) return;
  // An unmapped window is told how visible it is when it is viewable again; till then it is
  // not seen, whatever SDL's flags say already.
  if (event.type == UnmapNotify) covered_ = true;
  if (event.type == VisibilityNotify) covered_ = event.xvisibility.state == VisibilityFullyObscured;
  // An event's serial is the last request the display had handled when it made the event.
  if (event.type == Expose && event.xexpose.serial >= putBackRequest_) Invalidate();
  if (event.type == PropertyNotify && event.xproperty.atom == frameExtents_ && !fitted_)
    fitted_ = FitIntoDesktop(window_);
}

std::optional<int> FrameWindow::EventDescriptor() const {
  const auto info = SystemInfo(window_);
  if (!info || info->subsystem != SDL_SYSWM_X11) return std::nullopt;
  return ConnectionNumber(info->info.x11.display);
}

void FrameWindow::ToggleFullScreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace almanor
