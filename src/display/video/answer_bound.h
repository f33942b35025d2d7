// How long the start waits for a display server (an X server, a Wayland compositor) to answer at
// all. A server that answers slowly (a remote desktop over a slow link) answers its first
// question well within it; one that took the connection and never answers would hold the start
// for ever.
#pragma once

#include <cstdint>

namespace zz {

// Milliseconds of the display's clock.
constexpr uint32_t kAnswerBoundMs = 5000;

}  // namespace zz
