// Which of SDL's video drivers are tried, and in which order, chosen before SDL's video starts.
// Where there is more than one window system to choose from: not on Windows
// (video_drivers_posix.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/pacing/clock.h"

namespace zz {

// Sets SDL's video driver hint: X11 ahead of Wayland where a desktop offers both, or the drivers
// SDL_VIDEODRIVER names; Wayland left out where no compositor is reachable or the compositor has
// no input seat or does not answer within the answer bound, on the clock.
void ChooseVideoDrivers(Clock& clock);

// The drivers a list names, in its order, as SDL reads SDL_VIDEODRIVER and its hint: names
// parted by commas, the empty ones left out.
std::vector<std::string> VideoDriverNames(std::string_view list);
// Whether the list names the driver, in any case, as SDL compares drivers' names.
bool NamesVideoDriver(std::string_view list, std::string_view driver);

}  // namespace zz
