// The X server's monitors as RandR lists them (what `xrandr --listmonitors` shows): one for each
// output that shows a part of the screen, named after that output (HDMI-1, DP-2...) unless the
// desktop has defined monitors of its own. SDL numbers the same monitors by their place alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/desktop/desktop.h"
#include "display/geometry/screen_area.h"

namespace zz {

class XConnection;

struct XMonitor {
  std::string name;
  ScreenArea area;  // the part of the X screen it shows
  bool primary = false;
};

// The monitors of the connection's screen, in the server's order; none when the server cannot
// list monitors (RandR older than 1.5).
std::vector<XMonitor> ReadXMonitors(const XConnection& x);

// For each area in turn, the monitor there, or null where there is none. An area listed twice
// (two outputs showing the same part of the screen) takes the monitors there in their order.
std::vector<const XMonitor*> MonitorsAt(const std::vector<ScreenArea>& areas,
                                        const std::vector<XMonitor>& monitors);

// The range the first output of the monitor of that name sends (its RandR property "Broadcast
// RGB"); none when there is no such monitor or its driver does not tell.
std::optional<OutputRange> ReadOutputRange(const XConnection& x, std::string_view monitor);

// Where the monitor of that name is now; none when no monitor has it (its output is off or gone).
std::optional<ScreenArea> AreaOf(const std::vector<XMonitor>& monitors, std::string_view name);

}  // namespace zz
