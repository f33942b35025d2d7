#include "display/desktop/x11/protocol_errors.h"

#include <X11/Xlib.h>

#include <array>
#include <string>

#include "process/report.h"

namespace zz {
namespace {

// What the handler knows, which Xlib's handler type leaves no room to pass: the handler is
// process-wide, and so is this.
int randrRequest = 0;
XErrorHandler handlerBefore = nullptr;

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
int KeepOn(Display* display, XErrorEvent* error) {
  if (error->request_code == randrRequest) return 0;
  if (!SayOnce(error->request_code, error->error_code)) return 0;
  char text[128] = {};
  XGetErrorText(display, error->error_code, text, sizeof(text));
  Report("the X server refused a request (request " + std::to_string(error->request_code) + "." +
         std::to_string(error->minor_code) + ": " + text + "); the card goes on");
  return 0;
}

}  // namespace

ProtocolErrorsKeepOn::ProtocolErrorsKeepOn(int randrRequestCode) {
  randrRequest = randrRequestCode;
  handlerBefore = XSetErrorHandler(&KeepOn);
}

ProtocolErrorsKeepOn::~ProtocolErrorsKeepOn() {
  XSetErrorHandler(handlerBefore);
}

}  // namespace zz
