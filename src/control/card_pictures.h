// What the control asks of whoever draws the card's pictures off the main loop: the card on air,
// or as it would be after a change, as a PNG file. The control knows nothing of how it is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "control/card_change.h"

namespace zz {

struct PictureOrder {
  // The change to draw the card on air with, read as PATCH /api/card reads it; none for the card
  // as it is.
  std::optional<CardChange> change;
  // Scaled down to this width, keeping the aspect; none for the output's own size.
  std::optional<int32_t> width;
};

struct DrawnPicture {
  enum class Outcome {
    drawn,
    busy,           // too many pictures waiting already
    notOnAir,       // no card presented yet (the splash is up)
    widthTooLarge,  // wider than the output
    failed,         // the picture could not be made (memory), or the drawer is ending
  };
  Outcome outcome = Outcome::failed;
  std::string png;
  int32_t outputWidth = 0;  // for widthTooLarge's answer
};

class CardPictures {
 public:
  virtual ~CardPictures() = default;
  // Called on a server's thread: waits for the picture, or is answered at once when it would wait
  // behind too many.
  virtual DrawnPicture Draw(const PictureOrder& order) = 0;
};

}  // namespace zz
