/*
 * Lists SDL's displays in SDL's order, each named after the RandR monitor with exactly the same
 * rectangle on the X server, when there is one. DisplayAreas reads SDL's bounds, ReadXMonitorsOnce
 * reads the X monitors over a short-lived connection, and MonitorsAt pairs the two one to one; a
 * display left unpaired keeps SDL's own name.
 */
#include "display/window/monitor_list.h"

#include <SDL.h>

#include <cstring>

#include "display/window/x_monitors.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace zz {

namespace {

std::vector<ScreenArea> DisplayAreas() {
  std::vector<ScreenArea> areas;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds{};
    // A display whose bounds cannot be read keeps the zeroed rectangle, so it still gets a listing
    // at its index.
    SDL_GetDisplayBounds(i, &bounds);
    areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return areas;
}

// A connection of its own: SDL offers its own only through a window, and there may be none yet.
std::vector<XMonitor> ReadXMonitorsOnce() {
#if defined(SDL_VIDEO_DRIVER_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  // On any other video driver no X monitors are read, and every display falls back to SDL's name.
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return {};
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return {};
  std::vector<XMonitor> monitors = ReadXMonitors(display);
  XCloseDisplay(display);
  return monitors;
#else
  return {};
#endif
}

}  // namespace

std::vector<MonitorListing> ListMonitors() {
  const std::vector<ScreenArea> areas = DisplayAreas();
  const std::vector<XMonitor> xMonitors = ReadXMonitorsOnce();
  // there[i] belongs to areas[i]; null means no unpaired X monitor has exactly that rectangle.
  const std::vector<const XMonitor*> there = MonitorsAt(areas, xMonitors);
  std::vector<MonitorListing> listed(areas.size());
  for (std::size_t i = 0; i < areas.size(); ++i) {
    MonitorListing& monitor = listed[i];
    const ScreenArea& area = areas[i];
    // SDL's display index, not RandR's order.
    monitor.number = static_cast<int32_t>(i);
    monitor.x = area.x;
    monitor.y = area.y;
    monitor.width = area.width;
    monitor.height = area.height;
    if (there[i] != nullptr) {
      monitor.name = there[i]->name;
      monitor.primary = there[i]->primary;
    } else {
      const char* name = SDL_GetDisplayName(static_cast<int>(i));
      monitor.name = name != nullptr ? name : "";
      // Only when no X monitors were read does the display at the origin count as primary; with X
      // monitors read but none matching, it is never primary.
      monitor.primary = xMonitors.empty() && area.x == 0 && area.y == 0;
    }
  }
  return listed;
}

}  // namespace zz
