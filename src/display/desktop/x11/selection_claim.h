// The claim on a monitor on X11: a selection owned per screen and monitor, the way window and
// composite managers announce themselves (_ZIZEZED_CARD_S0_HDMI-1), by a window of the desktop's
// connection. The server lets it go when that connection closes, as it does when the process ends
// in any way, a crash too.
#pragma once

#include <memory>

#include "display/desktop/desktop.h"

namespace zz {

class XConnection;

// The claim on the monitor, or kMonitorTaken (said to the operator) when another card holds it.
OrFailure<std::unique_ptr<MonitorClaim>> ClaimBySelection(const XConnection& x,
                                                          const MonitorListing& monitor);

}  // namespace zz
