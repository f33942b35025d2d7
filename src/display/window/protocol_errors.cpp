#include "display/window/protocol_errors.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <string>

#include "process/report.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace zz {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// RandR's request code on this server; 0 when it has no RandR.
int randrRequest = 0;

struct ErrorKind {
  int request = 0;
  int code = 0;
};

// The kinds already said, so that an error repeated every frame is said once.
std::array<ErrorKind, 16> said{};
std::size_t saidCount = 0;

bool SayOnce(int request, int code) {
  for (std::size_t i = 0; i < saidCount; ++i)
    if (said[i].request == request && said[i].code == code) return false;
  if (saidCount == said.size()) return false;
  said[saidCount++] = {request, code};
  return true;
}

// Makes no request of the server: a handler must not.
int KeepOn(::Display* display, XErrorEvent* error) {
  if (error->request_code == randrRequest) return 0;
  if (!SayOnce(error->request_code, error->error_code)) return 0;
  char text[128] = {};
  XGetErrorText(display, error->error_code, text, sizeof(text));
  Report("the X server refused a request (request " + std::to_string(error->request_code) + "." +
         std::to_string(error->minor_code) + ": " + text + "); the card goes on");
  return 0;
}

// A connection of its own to learn RandR's request code: SDL offers its own only through a window.
int RandrRequest() {
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 0;
  int request = 0, event = 0, error = 0;
  if (XQueryExtension(display, "RANDR", &request, &event, &error) == 0) request = 0;
  XCloseDisplay(display);
  return request;
}

}  // namespace

void KeepOnAfterProtocolErrors() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  randrRequest = RandrRequest();
  XSetErrorHandler(&KeepOn);
}

#else

void KeepOnAfterProtocolErrors() {}

#endif

}  // namespace zz
