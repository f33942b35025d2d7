// The display drawing into memory, for tests and benchmarks; the card's display opens on the
// platform (platform.cpp).
#include "display/card_display.h"

#include "display/sdl_display.h"

namespace zz {

std::unique_ptr<CardDisplay> CardDisplay::OpenOffscreen(int32_t width, int32_t height,
                                                        KeyboardLayer& keyboard, Clock& clock, bool withKey) {
  return SdlDisplay::OnSurface(width, height, withKey, keyboard, clock);
}

}  // namespace zz
