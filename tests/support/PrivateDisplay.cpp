/*
 * Gives a test an X server of its own, Xvfb, with openbox on it if a window manager is wanted, and
 * works on its windows as a user or desktop would. The constructor starts the server, learns its
 * display number through a pipe, connects, and then waits for the manager. The other methods share
 * the connection x_. Xlib buffers requests, so those that only send something flush, and those
 * whose effect must be in place on return sync. WatchDrawing has to come before TakeDrawing, which
 * collects the damage reported since the last call.
 */
#include "tests/support/PrivateDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace almanor::testing {

namespace {

using namespace std::chrono_literals;

// The limit holds for each byte awaited, not for the number as a whole.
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
    // A read of 0 bytes means the server has closed its end, so a server that died ends the wait
    // early.
    if (::read(fd, &c, 1) != 1) break;
    number += c;
  }
  // Without the newline the number may be cut short, such as 1 for 12, so it is refused.
  if (number.empty() || number.back() != '\n') throw std::runtime_error("Xvfb did not tell its display number");
  number.pop_back();
  return number;
}

// A window manager announces itself on the root window once it manages the screen.
bool ManagerRuns(Display* x) {
  const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* value = nullptr;
  // The call also succeeds when the property does not exist; the item count tells whether there is
  // a value.
  const bool found = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                                        &after, &value) == Success &&
                     items == 1;
  if (value) XFree(value);
  return found;
}

// A message to the window manager about a window, as a pager or task bar sends it.
void AskManager(Display* x, Window window, const char* message, long first, long second = 0) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x, message, False);
  // Format 32 has Xlib take the data from the long members, whatever the width of a long.
  event.xclient.format = 32;
  event.xclient.data.l[0] = first;
  event.xclient.data.l[1] = second;
  // The message goes to the root window with the masks a window manager selects there, which is
  // how it reaches the manager rather than the window's own program.
  XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(x);
}

// The number of zero bits below the channel: 0xFF00 gives 8. An empty mask gives 0 instead of
// looping forever.
int ChannelShift(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

PrivateDisplay::PrivateDisplay(WindowManager manager) {
  int pipe[2] = {-1, -1};
  // Close-on-exec keeps both ends out of the programs started here; keepOpen lets the server alone
  // inherit the writing end.
  if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for Xvfb");
  const std::string geometry = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
  // With -displayfd the server picks a free display number itself and writes it to the descriptor,
  // so displays of tests run side by side do not clash.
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
  // This process's writing end is closed by now; left open, it would hide the end of the pipe when
  // the server dies.
  const std::string number = ReadDisplayNumber(pipe[0]);
  ::close(pipe[0]);
  name_ = ":" + number;
  x_ = XOpenDisplay(name_.c_str());
  if (!x_) throw std::runtime_error("cannot connect to Xvfb on " + name_);
  // Xlib's default handler ends the process on a protocol error. The handler holds for the whole
  // process, not just for this connection.
  XSetErrorHandler(IgnoreErrors);
  // A key held longer than the repeat delay, as a busy machine may make xdotool hold it,
  // must not become two.
  XAutoRepeatOff(x_);
  // Without a manager the constructor returns next, so the request must be sent now.
  XFlush(x_);
  if (manager == WindowManager::Absent) return;
  Launch openbox({"openbox", "--sm-disable"});
  openbox.settings = {{"DISPLAY", name_}};
  manager_ = std::make_unique<ChildProcess>(openbox);
  // The wait also ends when openbox exits, and the second check tells that from success.
  if (!Eventually([&] { return ManagerRuns(x_) || manager_->ExitStatus(); }, 60s) || manager_->ExitStatus())
    throw std::runtime_error("openbox did not start on " + name_);
}

PrivateDisplay::~PrivateDisplay() {
  // The body runs before the members are destroyed, so the connection closes while the server is
  // still there.
  if (x_) XCloseDisplay(x_);
}

std::optional<WindowId> PrivateDisplay::FindWindow(const std::string& title) {
  return FindWindowUnder(DefaultRootWindow(x_), title);
}

std::optional<WindowId> PrivateDisplay::FindWindowUnder(unsigned long parent, const std::string& title) {
  Window root = 0, above = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::optional<WindowId> found;
  if (!XQueryTree(x_, parent, &root, &above, &children, &count)) return found;
  for (unsigned i = 0; i < count && !found; ++i) {
    // The name's bytes, whatever encoding its property says (a program with a UTF-8
    // locale names its window in UTF-8, which XFetchName refuses).
    XTextProperty name{};
    if (XGetWMName(x_, children[i], &name) && name.value) {
      const std::string text(reinterpret_cast<const char*>(name.value), name.nitems);
      // A window with the right title that is not on screen is passed over, and the search goes on
      // with its siblings.
      if (text == title && Viewable(children[i])) found = children[i];
      XFree(name.value);
    } else {
      // Only windows without a name are searched further, such as a frame a manager has put around
      // the program's window.
      found = FindWindowUnder(children[i], title);
    }
  }
  if (children) XFree(children);
  return found;
}

bool PrivateDisplay::Viewable(WindowId window) {
  XWindowAttributes attributes{};
  // IsViewable asks that the window and all its ancestors are mapped, so one inside an unmapped
  // frame does not count.
  return XGetWindowAttributes(x_, window, &attributes) && attributes.map_state == IsViewable;
}

RgbImage PrivateDisplay::Capture(WindowId window) {
  XWindowAttributes attributes{};
  RgbImage image;
  if (!XGetWindowAttributes(x_, window, &attributes)) return image;
  XImage* pixels = XGetImage(x_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  // The window may have gone or shrunk since its size was read. XGetImage then fails, and the
  // caller gets the image without pixels.
  if (!pixels) return image;
  image.width = attributes.width;
  image.height = attributes.height;
  image.rgb.reserve(static_cast<std::size_t>(image.width * image.height * 3));
  // The shifts come from the server's masks, so the order of the channels does not matter. The
  // cast to 8 bits drops the channels above: with red at 16 and green at 8, 0x112233 gives green
  // 0x22.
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

// Asks the program to close its window, as a manager's close button does, so it can end in its own
// way. With no event mask the message goes to the client that created the window.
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

std::vector<unsigned long> PrivateDisplay::Numbers(WindowId window, const std::string& property) {
  // The length is counted in 32-bit units, so this allows about a million numbers.
  constexpr long Longest = 1 << 20;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* value = nullptr;
  std::vector<unsigned long> numbers;
  if (XGetWindowProperty(x_, window, XInternAtom(x_, property.c_str(), False), 0, Longest, False, XA_CARDINAL, &type,
                         &format, &items, &after, &value) == Success &&
      format == 32 && value) {
    // Xlib hands out format 32 items as longs, even where a long has 64 bits; reading them as
    // 32-bit values would give wrong numbers there.
    const auto* longs = reinterpret_cast<const unsigned long*>(value);
    numbers.assign(longs, longs + items);
  }
  if (value) XFree(value);
  return numbers;
}

// Answers the instance name and the class joined by a comma, a missing part left empty, or an
// empty string when the window has no class hint.
std::string PrivateDisplay::ClassOf(WindowId window) {
  XClassHint names{};
  if (!XGetClassHint(x_, window, &names)) return "";
  const std::string both = std::string(names.res_name ? names.res_name : "") + "," + (names.res_class ? names.res_class : "");
  if (names.res_name) XFree(names.res_name);
  if (names.res_class) XFree(names.res_class);
  return both;
}

void PrivateDisplay::Minimise(WindowId window) {
  // This is a request to the window manager, so it takes one to have an effect.
  XIconifyWindow(x_, window, DefaultScreen(x_));
  XFlush(x_);
}

void PrivateDisplay::Activate(WindowId window) {
  // Marks the request as the user's own, made through a pager; a manager may refuse the same
  // request from an ordinary program.
  constexpr long FromAPager = 2;
  AskManager(x_, window, "_NET_ACTIVE_WINDOW", FromAPager, CurrentTime);
}

WindowId PrivateDisplay::CoverTheScreen() {
  XSetWindowAttributes attributes{};
  // Keeps a window manager from framing or moving the window, so it covers the screen exactly.
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(x_, DefaultScreen(x_));
  const Window cover = XCreateWindow(x_, DefaultRootWindow(x_), 0, 0, Width, Height, 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(x_, cover);
  // Waits until the server has handled the requests, so the cover is up on return.
  XSync(x_, False);
  return cover;
}

void PrivateDisplay::TakeAway(WindowId cover) {
  XDestroyWindow(x_, cover);
  XSync(x_, False);
}

void PrivateDisplay::WatchDrawing(WindowId window) {
  int errors = 0;
  if (!XDamageQueryExtension(x_, &damageEvents_, &errors)) throw std::runtime_error("Xvfb has no DAMAGE extension");
  // One window is watched at a time; a new watch replaces the old one.
  if (damage_) XDamageDestroy(x_, damage_);
  // Raw rectangles report each drawing as it happens, unmerged and without the damage having to be
  // cleared in between.
  damage_ = XDamageCreate(x_, window, XDamageReportRawRectangles);
  // The server reports the whole window at once, as if it had all been drawn.
  TakeDrawing();
}

std::vector<PixelRect> PrivateDisplay::TakeDrawing() {
  // The round trip brings in the events for everything the server has drawn so far; XPending alone
  // could miss some still on their way.
  XSync(x_, False);
  std::vector<PixelRect> drawn;
  while (XPending(x_)) {
    XEvent event;
    XNextEvent(x_, &event);
    // Events of other kinds are taken off the queue and dropped.
    if (event.type != damageEvents_ + XDamageNotify) continue;
    const XRectangle& area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
    drawn.push_back({area.x, area.y, area.width, area.height});
  }
  return drawn;
}

}  // namespace almanor::testing
