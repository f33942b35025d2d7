// A monitor another card holds: the one line that says so, shared by every desktop that can claim.
#pragma once

#include "display/desktop/monitor_listing.h"
#include "display/failure/display_failure.h"

namespace zz {

// Says on standard error that a card is on the monitor already and this one ends; kMonitorTaken.
DisplayFailure MonitorClaimed(const MonitorListing& monitor);

}  // namespace zz
