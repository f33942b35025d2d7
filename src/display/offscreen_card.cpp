/*
 * Opens the offscreen card on what SdlDisplay::OnSurface makes and reads its pixels back.
 */
#include "display/offscreen_card.h"

#include <utility>

#include "display/composition/sdl_display.h"

namespace zz {

std::unique_ptr<OffscreenCard> OffscreenCard::Open(int32_t width, int32_t height, Clock& clock,
                                                   bool withKey) {
  auto drawing = SdlDisplay::OnSurface(width, height, withKey, clock);
  // Null when that cannot be made, so callers test before use.
  if (drawing == nullptr) return nullptr;
  return std::unique_ptr<OffscreenCard>(new OffscreenCard(std::move(drawing)));
}

std::vector<uint32_t> OffscreenCard::ReadPixels() {
  // Both reads go to drawing(), the picture and the key alike.
  return drawing().ReadPixels();
}

std::vector<uint32_t> OffscreenCard::ReadKeyPixels() {
  return drawing().ReadKeyPixels();
}

}  // namespace zz
