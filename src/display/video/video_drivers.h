// Which of SDL's video drivers are tried, and in which order, chosen before SDL's video starts.
#pragma once

namespace zz {

// Sets SDL's video driver hint: X11 ahead of Wayland where a desktop offers both, or the drivers
// SDL_VIDEODRIVER names; Wayland left out where no compositor is reachable or the compositor has
// no input seat.
void ChooseVideoDrivers();

}  // namespace zz
