// How a desktop knows a program's window: its name, its class and its icon, read from the X
// server as a task bar or window list reads them.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;  // Xlib's Display, kept out of the tests that include this

namespace zz::e2e {

struct WindowIdentity {
  std::string name;       // WM_NAME
  std::string className;  // res_class of WM_CLASS, which desktop entries match
  int iconWidth = 0;      // of the first image in _NET_WM_ICON
  int iconHeight = 0;
  std::vector<uint32_t> iconPixels;  // ARGB, row by row
};

// The identity of the top-level window whose _NET_WM_PID is `pid` on the connection (Xlib's
// Display); none when there is no such window.
std::optional<WindowIdentity> ReadIdentityOfProcessWindow(_XDisplay* connection, pid_t pid);

}  // namespace zz::e2e
