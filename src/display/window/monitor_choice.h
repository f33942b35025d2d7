// Which monitor the card covers, and its size: the operator's laptop screen stays the desktop's
// primary one while the card goes to the output cabled to the video mixer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "display/failure/display_failure.h"

namespace zz {

struct PixelSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The monitor named by the text of ZIZEZED_DISPLAY (a decimal number, 0-based as SDL numbers
// displays) among `count` monitors: 0 when the text is empty, none when it names no monitor.
std::optional<int32_t> ParseMonitor(std::string_view text, int32_t count);

// The monitor that ZIZEZED_DISPLAY names among the desktop's `count` (0-based, as SDL numbers
// displays), 0 when it is unset; when it names no monitor of this desktop, the reason, with the
// detail on standard error.
OrFailure<int32_t> ChooseMonitor(int32_t count);

// The monitor's width and height, read from its desktop display mode.
OrFailure<PixelSize> DesktopSize(int32_t monitor);

}  // namespace zz
