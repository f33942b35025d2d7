// Which monitor the card covers: the operator's laptop screen stays the desktop's primary one
// while the card goes to the output cabled to the video mixer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zz {

// The monitor named by the text of ZIZEZED_DISPLAY (a decimal number, 0-based as SDL numbers
// displays) among `count` monitors: 0 when the text is empty, none when it names no monitor.
std::optional<int32_t> ParseMonitor(std::string_view text, int32_t count);

}  // namespace zz
