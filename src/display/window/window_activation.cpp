#include "display/window/window_activation.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "display/failure/sdl_failure.h"
#include "display/window/x11_window.h"

namespace zz {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

X11Window X11Of(SDL_Window* window) {
  return X11WindowOf(window).value_or(X11Window{});
}

// The time of the user's start, for every request that follows.
::Time startTime = CurrentTime;

// The X server's current time: the time stamp of a property change on a window of our own. The
// sync makes sure the event is in the queue before it is looked for; nothing else reads it.
::Time ServerTime(::Display* display) {
  const ::Window probe = XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, InputOnly,
                                       CopyFromParent, 0, nullptr);
  XSelectInput(display, probe, PropertyChangeMask);
  const Atom stamp = XInternAtom(display, "_ZIZEZED_TIME_STAMP", False);
  XChangeProperty(display, probe, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XSync(display, False);
  XEvent event;
  ::Time time = CurrentTime;
  while (XCheckWindowEvent(display, probe, PropertyChangeMask, &event)) time = event.xproperty.time;
  XDestroyWindow(display, probe);
  return time;
}

std::string StartupId() {
  const char* id = std::getenv("DESKTOP_STARTUP_ID");
  return id != nullptr ? id : "";
}

// A startup notification message goes to the root window in pieces of 20 bytes, the first
// marked _NET_STARTUP_INFO_BEGIN, with the terminating zero in the last piece.
void SendStartupMessage(const X11Window& x, const std::string& message) {
  const Atom begin = XInternAtom(x.display, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom more = XInternAtom(x.display, "_NET_STARTUP_INFO", False);
  const std::size_t length = message.size() + 1;
  for (std::size_t offset = 0; offset < length; offset += 20) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x.window;
    event.xclient.message_type = offset == 0 ? begin : more;
    event.xclient.format = 8;
    std::memcpy(event.xclient.data.b, message.c_str() + offset, std::min<std::size_t>(20, length - offset));
    XSendEvent(x.display, DefaultRootWindow(x.display), False, PropertyChangeMask, &event);
  }
}

void RequestActivation(const X11Window& x) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = x.window;
  event.xclient.message_type = XInternAtom(x.display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // the request comes from an application
  event.xclient.data.l[1] = static_cast<long>(startTime);
  event.xclient.data.l[2] = 0;  // no window of ours is active yet
  XSendEvent(x.display, DefaultRootWindow(x.display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

void MarkStartedByUser(SDL_Window* window) {
  const X11Window x = X11Of(window);
  if (x.display == nullptr) return;
  startTime = ServerTime(x.display);
  const long userTime = static_cast<long>(startTime);
  XChangeProperty(x.display, x.window, XInternAtom(x.display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&userTime), 1);
  const std::string id = StartupId();
  if (!id.empty()) {
    XChangeProperty(x.display, x.window, XInternAtom(x.display, "_NET_STARTUP_ID", False),
                    XInternAtom(x.display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(id.c_str()), static_cast<int>(id.size()));
  }
  XFlush(x.display);
}

void TakeInputFocus(SDL_Window* window) {
  const X11Window x = X11Of(window);
  if (x.display == nullptr) {
    SDL_RaiseWindow(window);
  } else {
    // Not SDL_RaiseWindow: its activation request carries no time, which window managers
    // refuse as a client's fault.
    XRaiseWindow(x.display, x.window);
    RequestActivation(x);
    const std::string id = StartupId();
    // The launcher's busy feedback ends once the program is up.
    if (!id.empty()) SendStartupMessage(x, "remove: ID=\"" + id + "\"");
    XFlush(x.display);
  }
  TakeInputFocusAgain(window);
}

#else

void MarkStartedByUser(SDL_Window*) {}

void TakeInputFocus(SDL_Window* window) {
  SDL_RaiseWindow(window);
  TakeInputFocusAgain(window);
}

#endif

void TakeInputFocusAgain(SDL_Window* window) {
  // Only SDL's X11 video can give a window the input focus: on Wayland only the compositor gives
  // the keyboard, and on Windows SDL answers "not supported" (the raise asks for the foreground
  // there). Asking elsewhere would only report a failure that is none.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  if (SDL_SetWindowInputFocus(window) != 0) ReportSdlFailure("cannot take the input focus");
}

}  // namespace zz
