// What the show-day preflight asks of the display: SDL's video started as the card's start starts
// it, and asked what the card would have, with no window opened and nothing held off.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/desktop/monitor_listing.h"
#include "display/failure/display_failure.h"
#include "display/failure/echoed_value.h"  // Echoed, as the report shows outside values
#include "display/pacing/clock.h"

namespace zz {

struct DisplayPreflight {
  // Why no display could be reached (the detail is on standard error); none when one was, and
  // only then is the rest filled.
  std::optional<DisplayFailure> unreachable;
  std::vector<MonitorListing> monitors;
  std::optional<std::string> monitorNamed;     // ZIZEZED_DISPLAY as set; none when unset
  std::optional<int32_t> chosenMonitor;        // the monitor the card would take; none when named none
  std::optional<std::string> keyMonitorNamed;  // ZIZEZED_KEY_DISPLAY as set; none when unset or empty
  std::optional<int32_t> chosenKeyMonitor;     // the monitor the key would take
  std::string keyRefusal;                      // why there is none though one is named
  // The ranges the card's and the key's outputs send, where their drivers tell.
  std::optional<OutputRange> cardRange;
  std::optional<OutputRange> keyRange;
  std::string videoDriver;  // SDL's, as the card's start chooses it
  std::string videoDriverReason;
  std::string renderer;  // an SDL render driver name
  std::string rendererReason;
};

// Starts the platform for the preflight (the graphics device asked in a child on Linux), asks, and
// stops it again. Not while the platform is started for the card.
DisplayPreflight CheckDisplay(Clock& clock);

}  // namespace zz
