#include "tests/support/PrivateDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace almanor::testing {

namespace {

using namespace std::chrono_literals;

constexpr int StartMilliseconds = 60'000;

// A window that goes away while it is read is the test's to notice, not a reason to end.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The display number Xvfb writes once it accepts clients.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  pollfd ready{fd, POLLIN, 0};
  while (number.empty() || number.back() != '\n') {
    if (::poll(&ready, 1, StartMilliseconds) != 1) break;
    char c = 0;
    if (::read(fd, &c, 1) != 1) break;
    number += c;
  }
  if (number.empty() || number.back() != '\n') throw std::runtime_error("Xvfb did not tell its display number");
  number.pop_back();
  return number;
}

int ChannelShift(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

PrivateDisplay::PrivateDisplay() {
  int pipe[2] = {-1, -1};
  if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for Xvfb");
  const std::string geometry = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
  Launch server({"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0", geometry, "-nolisten", "tcp"});
  server.keepOpen = {pipe[1]};
  try {
    server_ = std::make_unique<ChildProcess>(server);
  } catch (...) {
    ::close(pipe[0]);
    ::close(pipe[1]);
    throw;
  }
  ::close(pipe[1]);
  const std::string number = ReadDisplayNumber(pipe[0]);
  ::close(pipe[0]);
  name_ = ":" + number;
  x_ = XOpenDisplay(name_.c_str());
  if (!x_) throw std::runtime_error("cannot connect to Xvfb on " + name_);
  XSetErrorHandler(IgnoreErrors);
  // A key held longer than the repeat delay, as a busy machine may make xdotool hold it,
  // must not become two.
  XAutoRepeatOff(x_);
  XFlush(x_);
}

PrivateDisplay::~PrivateDisplay() {
  if (x_) XCloseDisplay(x_);
}

std::optional<WindowId> PrivateDisplay::FindWindow(const std::string& title) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::optional<WindowId> found;
  if (!XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count)) return found;
  for (unsigned i = 0; i < count && !found; ++i) {
    // The name's bytes, whatever encoding its property says (a program with a UTF-8
    // locale names its window in UTF-8, which XFetchName refuses).
    XTextProperty name{};
    XWindowAttributes attributes{};
    if (XGetWMName(x_, children[i], &name) && name.value) {
      const std::string text(reinterpret_cast<const char*>(name.value), name.nitems);
      if (text == title && XGetWindowAttributes(x_, children[i], &attributes) && attributes.map_state == IsViewable)
        found = children[i];
      XFree(name.value);
    }
  }
  if (children) XFree(children);
  return found;
}

RgbImage PrivateDisplay::Capture(WindowId window) {
  XWindowAttributes attributes{};
  RgbImage image;
  if (!XGetWindowAttributes(x_, window, &attributes)) return image;
  XImage* pixels = XGetImage(x_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!pixels) return image;
  image.width = attributes.width;
  image.height = attributes.height;
  image.rgb.reserve(static_cast<std::size_t>(image.width * image.height * 3));
  const int red = ChannelShift(pixels->red_mask), green = ChannelShift(pixels->green_mask),
            blue = ChannelShift(pixels->blue_mask);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const unsigned long pixel = XGetPixel(pixels, x, y);
      image.rgb.insert(image.rgb.end(), {static_cast<std::uint8_t>(pixel >> red), static_cast<std::uint8_t>(pixel >> green),
                                         static_cast<std::uint8_t>(pixel >> blue)});
    }
  XDestroyImage(pixels);
  return image;
}

void PrivateDisplay::Resize(WindowId window, int width, int height) {
  XResizeWindow(x_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XFlush(x_);
}

void PrivateDisplay::Close(WindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(x_, window, False, NoEventMask, &event);
  XFlush(x_);
}

}  // namespace almanor::testing
