// The depth of the X server's screen, for a desktop mode whose pixel format SDL cannot name: SDL
// has no format for the visual of a 30-bit desktop (10 bits a channel in 4 bytes).
#pragma once

#include <cstdint>

namespace zz {

// The default screen's depth in bits, or 0 when the display is not an X server.
int32_t ScreenDepth();

}  // namespace zz
