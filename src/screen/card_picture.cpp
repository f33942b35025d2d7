#include "screen/card_picture.h"

#include <chrono>

#include "screen/frame.h"

namespace zz {

// The card's time, with no wait: a picture is drawn as fast as it can be, never paced to the
// monitor's rate. The time still runs, so a face file that failed is looked at again as the main
// loop looks at it.
class CardPicture::UnpacedClock final : public Clock {
 public:
  uint32_t Milliseconds() override {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  }
  void Sleep(uint32_t) override {}
};

CardPicture::CardPicture() : clock_(std::make_unique<UnpacedClock>()) {}

CardPicture::~CardPicture() = default;

std::optional<PixelPicture> CardPicture::Draw(const TitleState& state, int32_t width, int32_t height) {
  if (card_ == nullptr || card_->width() != width || card_->height() != height) {
    card_.reset();
    card_ = OffscreenCard::Open(width, height, *clock_);
    if (card_ == nullptr) return std::nullopt;
    // As the card's display is set up before its first frame.
    card_->SetAlphaBlending();
  }
  ComposeFrame(state, *card_, LoadHelpFont(state, *card_));
  return PixelPicture{width, height, card_->ReadPixels()};
}

}  // namespace zz
