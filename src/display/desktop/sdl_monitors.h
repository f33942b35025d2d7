// The monitors as SDL lists them once its video has started: its order (the one ZIZEZED_DISPLAY
// counts in), each monitor's place and size, and the name SDL gives it. SDL says nothing of a
// primary monitor: the one at the desktop's origin counts as it, as it is on Windows.
#pragma once

#include <vector>

#include "display/desktop/monitor_listing.h"

namespace zz {

std::vector<MonitorListing> SdlMonitors();

}  // namespace zz
