// Which monitor the card covers, and its size: the operator's laptop screen stays the desktop's
// primary one while the card goes to the output cabled to the video mixer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display/failure/display_failure.h"
#include "display/geometry/screen_size.h"

namespace zz {

// The monitor named by the text of ZIZEZED_DISPLAY (a decimal number, 0-based as SDL numbers
// displays) among `count` monitors: 0 when the text is empty, none when it names no monitor.
std::optional<int32_t> ParseMonitor(std::string_view text, int32_t count);

// The monitor that ZIZEZED_DISPLAY names among the desktop's `count` (0-based, as SDL numbers
// displays), 0 when it is unset; when it names no monitor of this desktop, the reason, with the
// detail on standard error.
OrFailure<int32_t> ChooseMonitor(int32_t count);

// The monitor for the key, the card's matte for a linear keyer: ZIZEZED_KEY_DISPLAY's text among
// `count` monitors, the card being on `card`.
struct KeyMonitor {
  enum class Kind { notSet, chosen, noSuchMonitor, cardsOwn };
  Kind kind = Kind::notSet;
  int32_t monitor = -1;  // when chosen
};
KeyMonitor ParseKeyMonitor(std::string_view text, int32_t count, int32_t card);
// Why the key cannot be had, as the operator reads it; empty for a key not set or chosen.
std::string KeyMonitorRefusal(const KeyMonitor& key, std::string_view text, int32_t count);

// The text of ZIZEZED_KEY_DISPLAY, which asks for the key: none when it is unset or empty. The one
// reading of it, for the monitor's choice, the renderer's and the preflight alike.
std::optional<std::string> KeyDisplayNamed();

// The key's monitor that ZIZEZED_KEY_DISPLAY names, none when it is unset or empty; when it names
// no monitor of this desktop or the card's own, the reason, with the detail on standard error.
OrFailure<std::optional<int32_t>> ChooseKeyMonitor(int32_t count, int32_t card);

// The monitor's width and height, read from its desktop display mode.
OrFailure<ScreenSize> DesktopSize(int32_t monitor);

}  // namespace zz
