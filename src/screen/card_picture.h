// The card drawn into memory exactly as the main loop draws it on screen: the same frame
// composition on a card of its own (software renderer, fonts of its own), at the output's size.
// Used on one thread at a time; the drawer's thread keeps one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "control/pixel_picture.h"
#include "display/offscreen_card.h"
#include "title/title_state.h"

namespace zz {

class CardPicture {
 public:
  CardPicture();
  ~CardPicture();
  CardPicture(const CardPicture&) = delete;
  CardPicture& operator=(const CardPicture&) = delete;

  // The picture of `state` at width x height; none when the card in memory cannot be made. The
  // card is made again only when the size changes.
  std::optional<PixelPicture> Draw(const TitleState& state, int32_t width, int32_t height);

 private:
  class UnpacedClock;
  std::unique_ptr<UnpacedClock> clock_;
  std::unique_ptr<OffscreenCard> card_;
};

}  // namespace zz
