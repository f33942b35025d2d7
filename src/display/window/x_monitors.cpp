/*
 * Reads the X server's RandR monitors with name, area and primary flag, and matches them to screen
 * areas. ReadXMonitors gives nothing when RandR is older than 1.5; MonitorsAt pairs each area with
 * the first unpaired monitor of the same rectangle; AreaOf finds a monitor's area by its name.
 */
#include "display/window/x_monitors.h"

#include <algorithm>

#ifndef _WIN32
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#endif

namespace zz {

#ifndef _WIN32

namespace {

bool ListsMonitors(::Display* display) {
  int event = 0, error = 0, major = 0, minor = 0;
  // Listing monitors needs RandR 1.5 or later: 1.4 fails here, 1.5 and 2.0 pass.
  return XRRQueryExtension(display, &event, &error) != 0 && XRRQueryVersion(display, &major, &minor) != 0 &&
         (major > 1 || (major == 1 && minor >= 5));
}

std::string AtomName(::Display* display, Atom atom) {
  // None has no name, and a failed lookup also yields an empty string.
  char* name = atom != None ? XGetAtomName(display, atom) : nullptr;
  if (name == nullptr) return "";
  std::string text = name;
  XFree(name);
  return text;
}

}  // namespace

std::vector<XMonitor> ReadXMonitors(::Display* display) {
  if (!ListsMonitors(display)) return {};
  int count = 0;
  // True asks for the active monitors only.
  XRRMonitorInfo* listed = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
  std::vector<XMonitor> monitors;
  for (int i = 0; listed != nullptr && i < count; ++i) {
    const XRRMonitorInfo& m = listed[i];
    monitors.push_back({AtomName(display, m.name), {m.x, m.y, m.width, m.height}, m.primary != 0});
  }
  if (listed != nullptr) XRRFreeMonitors(listed);
  return monitors;
}

#else

std::vector<XMonitor> ReadXMonitors(_XDisplay*) {
  return {};
}

#endif

std::vector<const XMonitor*> MonitorsAt(const std::vector<ScreenArea>& areas,
                                        const std::vector<XMonitor>& monitors) {
  std::vector<bool> taken(monitors.size(), false);
  std::vector<const XMonitor*> found;
  for (const ScreenArea& area : areas) {
    const XMonitor* there = nullptr;
    for (std::size_t i = 0; i < monitors.size() && there == nullptr; ++i) {
      // taken keeps pairing one to one: two areas with the same rectangle get two different
      // monitors of that rectangle, or null for the second when only one exists.
      if (taken[i] || monitors[i].area != area) continue;
      taken[i] = true;
      there = &monitors[i];
    }
    found.push_back(there);
  }
  return found;
}

// The first monitor with that name wins; no match gives nullopt.
std::optional<ScreenArea> AreaOf(const std::vector<XMonitor>& monitors, std::string_view name) {
  const auto named =
      std::find_if(monitors.begin(), monitors.end(), [&](const XMonitor& m) { return m.name == name; });
  if (named == monitors.end()) return std::nullopt;
  return named->area;
}

}  // namespace zz
