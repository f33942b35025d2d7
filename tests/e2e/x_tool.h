// X's command-line tools (xrandr, xdotool, xprop) run on a test's display, as a person at that
// desktop would run them.
#pragma once

#include <string>
#include <vector>

namespace zz::e2e {

// Runs the tool to its end (stopped after ten seconds); returns its standard output without the
// trailing line break.
std::string RunXTool(const std::string& display, std::vector<std::string> arguments);

}  // namespace zz::e2e
