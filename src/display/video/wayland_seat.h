// Whether a Wayland compositor has an input seat, asked before SDL's Wayland video starts: SDL
// 2.26 crashes in its start on a compositor without one (a headless compositor, for one). Only
// where the program speaks Wayland: not on Windows (wayland_seat_posix.cpp).
#pragma once

#include <cstdint>

#include "display/pacing/clock.h"

namespace zz {

// `silent`: the compositor took the connection but did not answer within the bound.
enum class WaylandSeat { noCompositor, seat, noSeat, silent };

// Connects to the compositor that WAYLAND_DISPLAY names (libwayland's default), reads its globals
// and disconnects, waiting no longer than `boundMs` of the clock for its answer.
WaylandSeat FindWaylandSeat(Clock& clock, uint32_t boundMs);

}  // namespace zz
