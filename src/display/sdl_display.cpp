#include "display/sdl_display.h"

#include <SDL.h>

#include <utility>

namespace zz {

SdlDisplay::SdlDisplay(KeyboardLayer& keyboard, Clock& clock, std::unique_ptr<RenderTarget> target,
                       std::unique_ptr<FullScreenWindow> window, std::unique_ptr<WindowEvents> windowEvents)
    : keyboard_(keyboard),
      clock_(clock),
      window_(std::move(window)),
      windowEvents_(std::move(windowEvents)),
      renderer_(std::move(target)),
      fonts_([this] { return clock_.Milliseconds(); }) {}

void SdlDisplay::ClearAndPresentWithoutVerticalBlank() {
  renderer_.SetVerticalSync(false);
  renderer_.StartFrame();
  PresentNow();
}

void SdlDisplay::RunTimingTest() {
  rule_.RunTimingTest(clock_, [this] {
    renderer_.SetVerticalSync(true);
    renderer_.StartFrame();
    PresentNow();
  });
}

void SdlDisplay::StartTimerPacing() {
  rule_.SetMode(PacingMode::timer);
  rule_.SetTarget(clock_.Milliseconds());
}

void SdlDisplay::HidePointer() {
  pointer_ = std::make_unique<HiddenPointer>(window_->get(), renderer_.width(), renderer_.height());
}

void SdlDisplay::TakeKeyboard() {
  keyboardWiring_ =
      std::make_unique<KeyboardWiring>(keyboard_, [this](const SDL_Event& event) { OnPlatformEvent(event); });
  // The window's first showing: what follows is drawn anyway.
  TakePictureLost();
}

void SdlDisplay::OnPlatformEvent(const SDL_Event& event) {
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
    renderer_.OnTexturesLost();
  if (event.type != SDL_WINDOWEVENT || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
      event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
    return;
  renderer_.OnWindowChanged(event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
  if (windowEvents_ != nullptr) windowEvents_->OnEvent(event);
}

bool SdlDisplay::TakePictureLost() {
  return windowEvents_ != nullptr && windowEvents_->TakePictureLost();
}

void SdlDisplay::SetClearColour(int32_t red, int32_t green, int32_t blue) {
  renderer_.SetClearColour(red, green, blue);
}

void SdlDisplay::SetDrawColour(int32_t red, int32_t green, int32_t blue) {
  renderer_.SetDrawColour(red, green, blue);
}

std::shared_ptr<SizedFont> SdlDisplay::LoadFont(const std::string& path, int32_t pixelSize) {
  return fonts_.Load(path, pixelSize);
}

void SdlDisplay::Present() {
  renderer_.Settle();  // part of the pass's work, before its wait
  renderer_.SetVerticalSync(rule_.WaitForTurn(clock_));
  PresentNow();
}

void SdlDisplay::PresentNow() {
  if (windowEvents_ != nullptr) windowEvents_->OnPresent();
  renderer_.Show(clock_);
  if (keyboardWiring_ != nullptr) keyboardWiring_->PumpOnNextQuery();
}

}  // namespace zz
