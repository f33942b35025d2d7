// How the short-lived child that asks the graphics device tells the program what it found: one
// fact a line, and a last line of its own, so that an answer cut short (a driver that crashed the
// child half way) is taken for no answer at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/video/renderer_choice.h"

namespace zz {

// The argument that starts the program as that child where it cannot be forked (Windows): it
// asks the device, writes the answer on its standard output and ends. The usage text keeps it
// to itself.
constexpr std::string_view kDeviceQuestionArgument = "--ask-graphics-device";

// The last line of every answer.
constexpr std::string_view kAnswerEnd = "end";

// The lines that tell the device (none: no device could be made), the last line included, each
// ended by a newline.
std::string DeviceAnswer(const std::optional<AcceleratedDevice>& device);

// The device the lines tell, the last line not among them; none when they name no device.
std::optional<AcceleratedDevice> ReadDeviceAnswer(const std::vector<std::string>& lines);

}  // namespace zz
