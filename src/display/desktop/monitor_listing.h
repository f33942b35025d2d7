// A monitor as ZIZEZED_DISPLAY numbers them, with what tells them apart for an operator: the name,
// the place and size on the desktop, and which one is the primary.
#pragma once

#include <cstdint>
#include <string>

namespace zz {

struct MonitorListing {
  int32_t number = 0;  // as ZIZEZED_DISPLAY names it: SDL's order, from 0
  // On X11 the RandR name xrandr shows (HDMI-1, DP-2...); elsewhere the name SDL gives, which may
  // be empty.
  std::string name;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  // On X11 the RandR primary (there may be none); elsewhere the monitor at the desktop's origin,
  // which is Windows' primary one.
  bool primary = false;
};

}  // namespace zz
