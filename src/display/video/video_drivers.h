// Which of SDL's video drivers are tried, and in which order, chosen before SDL's video starts.
// Where there is more than one window system to choose from: not on Windows.
#pragma once

#include "display/pacing/clock.h"

namespace zz {

// Sets SDL's video driver hint: X11 ahead of Wayland where a desktop offers both, or the drivers
// SDL_VIDEODRIVER names; Wayland left out where no compositor is reachable or the compositor has
// no input seat or does not answer within the answer bound, on the clock.
void ChooseVideoDrivers(Clock& clock);

}  // namespace zz
