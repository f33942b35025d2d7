/*
 * Reports on standard error that another card holds the monitor, then returns kMonitorTaken.
 */
#include "display/desktop/monitor_claimed.h"

#include <string>

#include "process/report.h"

namespace zz {

DisplayFailure MonitorClaimed(const MonitorListing& monitor) {
  // Unnamed monitors read "monitor 1"; named ones read "monitor 1 (HDMI-1)".
  const std::string named = monitor.name.empty() ? "" : " (" + monitor.name + ")";
  Report("a card is already on monitor " + std::to_string(monitor.number) + named +
         "; this one ends without opening its window");
  return kMonitorTaken;
}

}  // namespace zz
