// Whether a Wayland compositor has an input seat, asked before SDL's Wayland video starts: SDL
// 2.26 crashes in its start on a compositor without one (a headless compositor, for one).
#pragma once

namespace zz {

enum class WaylandSeat { noCompositor, seat, noSeat };

// Connects to the compositor that WAYLAND_DISPLAY names (libwayland's default), reads its globals
// and disconnects.
WaylandSeat FindWaylandSeat();

}  // namespace zz
