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

// The range of levels a monitor's output sends, where its driver tells it (on X11 the RandR output
// property "Broadcast RGB"). A keyer reads a key of limited range wrongly: its white is not
// opaque and its black is a veil.
struct OutputRange {
  std::string output;  // the output's name, for the command that sets it
  std::string range;   // as the driver names it: "Full", "Limited 16:235", "Automatic"...
};

}  // namespace zz
