/*
 * Forwards every drawing, font and pacing call of the card's display to the SdlDisplay it owns,
 * which keeps all platform state. Open asks the started platform for a display at the requested
 * depth and refresh rate, passes the keyboard on, and wraps the result, or returns the platform's
 * failure unchanged.
 */
#include "display/card_display.h"

#include <utility>

#include "display/composition/sdl_display.h"
#include "display/composition/started_platform.h"

namespace zz {

CardDisplay::CardDisplay(std::unique_ptr<SdlDisplay> drawing) : drawing_(std::move(drawing)) {}

// Defined here, where SdlDisplay is a complete type, because the header only declares it.
CardDisplay::~CardDisplay() = default;

OrFailure<std::unique_ptr<CardDisplay>> CardDisplay::Open(StartedPlatform& platform,
                                                          const DisplayRequest& request,
                                                          KeyboardLayer& keyboard) {
  auto drawing = platform.OpenDisplay(request.bitsPerPixel, request.refreshRate, keyboard);
  if (!drawing) return drawing.failure();
  // Built with new because the constructor is protected and is reachable only from inside the
  // class.
  return std::unique_ptr<CardDisplay>(new CardDisplay(std::move(*drawing)));
}

int32_t CardDisplay::width() const {
  return drawing_->width();
}

int32_t CardDisplay::height() const {
  return drawing_->height();
}

void CardDisplay::SetAlphaBlending() {
  drawing_->SetAlphaBlending();
}

void CardDisplay::SetClearColour(int32_t red, int32_t green, int32_t blue) {
  drawing_->SetClearColour(red, green, blue);
}

void CardDisplay::StartFrame() {
  drawing_->StartFrame();
}

void CardDisplay::SetDrawColour(int32_t red, int32_t green, int32_t blue) {
  drawing_->SetDrawColour(red, green, blue);
}

std::shared_ptr<SizedFont> CardDisplay::LoadFont(const std::string& path, int32_t pixelSize) {
  return drawing_->LoadFont(path, pixelSize);
}

void CardDisplay::SelectFont(std::shared_ptr<SizedFont> font) {
  drawing_->SelectFont(std::move(font));
}

void CardDisplay::DrawString(std::u16string_view text, float x, float y) {
  drawing_->DrawString(text, x, y);
}

void CardDisplay::StartMatte() {
  drawing_->StartMatte();
}

void CardDisplay::Present() {
  drawing_->Present();
}

void CardDisplay::WaitForFrameStart() {
  drawing_->WaitForFrameStart();
}

const PassTally& CardDisplay::passes() const {
  // The tally lives in the drawing's presenting rule, so the reference stays valid only while this
  // display keeps its drawing.
  return drawing_->presentingRule().passes();
}

bool CardDisplay::TakePictureLost() {
  return drawing_->TakePictureLost();
}

void CardDisplay::ForgetPicture() {
  drawing_->ForgetPicture();
}

}  // namespace zz
