// X's command-line tools (xrandr, xdotool, xprop) run on a test's display, as a person at that
// desktop would run them.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace zz::e2e {

// Runs the tool to its end (stopped after ten seconds); returns its standard output without the
// trailing line break.
std::string RunXTool(const std::string& display, std::vector<std::string> arguments);

// The first visible window of a process, or "" while it has none.
std::string VisibleWindowOf(const std::string& display, pid_t pid);
// The first window whose name (WM_NAME) is exactly `name`, mapped or not, or "" while there is none.
std::string WindowNamed(const std::string& display, const std::string& name);
// The process whose window has the keyboard, or -1.
pid_t FocusedPid(const std::string& display);

}  // namespace zz::e2e
