// Whether a Wayland compositor has an input seat, asked before SDL's Wayland video starts: SDL
// 2.26 crashes in its start on a compositor without one (a headless compositor, for one).
#pragma once

#include <chrono>

namespace zz {

// `silent`: the compositor took the connection but did not answer within the bound.
enum class WaylandSeat { noCompositor, seat, noSeat, silent };

// Connects to the compositor that WAYLAND_DISPLAY names (libwayland's default), reads its globals
// and disconnects, waiting no longer than `bound` for its answer.
WaylandSeat FindWaylandSeat(std::chrono::milliseconds bound);

}  // namespace zz
