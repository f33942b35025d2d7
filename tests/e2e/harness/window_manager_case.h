// A window manager that a suite runs the card under, as a parameter of its tests: the name that
// ends the test's name, and the command that starts it (none when empty).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zz::e2e {

struct WindowManagerCase {
  const char* name;
  std::vector<std::string> command;
};

inline std::ostream& operator<<(std::ostream& out, const WindowManagerCase& windowManager) {
  return out << windowManager.name;
}

// The test's name ends with the window manager's.
inline std::string WindowManagerName(const testing::TestParamInfo<WindowManagerCase>& info) {
  return info.param.name;
}

inline const WindowManagerCase kNoWindowManager{"no_window_manager", {}};
inline const WindowManagerCase kOpenbox{"openbox", {"/usr/bin/openbox"}};
// xfwm4 reads its settings over a session bus, so it gets one of its own.
inline const WindowManagerCase kXfwm4{"xfwm4", {"/usr/bin/dbus-run-session", "--", "/usr/bin/xfwm4"}};

}  // namespace zz::e2e
