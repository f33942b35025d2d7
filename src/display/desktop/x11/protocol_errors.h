// Protocol errors on SDL's own X connection that must not end the card. Xlib's default handler
// ends the process at any X protocol error, and a screen changed during a show (a monitor switched
// off, say) makes SDL's own RandR requests name things the server no longer has: ESC would end the
// program with status 1 on such an error instead of 0, and an error while on air would take the
// card off. The handler put in its place lets RandR's errors pass (they only mean the screen
// changed under the request), says any other kind once on standard error, and lets the card go
// on. SDL's own handlers, which it puts in place around a few requests and takes away again, still
// come first there. (The desktop's own connection speaks xcb, whose errors come back to it alone.)
#pragma once

namespace zz {

// Xlib's handler is the process's: one at a time, put in place by the X11 desktop once SDL's video
// has started and taken away again when the desktop closes.
class ProtocolErrorsKeepOn {
 public:
  // `randrRequest`: RandR's request code on this server, 0 when it has no RandR.
  explicit ProtocolErrorsKeepOn(int randrRequest);
  ~ProtocolErrorsKeepOn();
  ProtocolErrorsKeepOn(const ProtocolErrorsKeepOn&) = delete;
  ProtocolErrorsKeepOn& operator=(const ProtocolErrorsKeepOn&) = delete;
};

}  // namespace zz
