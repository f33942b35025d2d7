/*
 * Builds and runs the display as SDL draws it. OnWindow gathers the window's parts and runs the
 * start-up steps in a fixed order. OnSurface makes a memory one with no screen parts and timer
 * pacing set by hand. Each Present lets the presenting rule wait and choose vertical sync, then
 * PresentNow shows the frame, tells the window upkeep and lets the keyboard pump events. Those
 * events come back through OnPlatformEvent, which marks the picture lost.
 */
#include "display/sdl_display.h"

#include <SDL.h>

#include <utility>

namespace zz {

OrFailure<std::unique_ptr<CardDisplay>> SdlDisplay::OnWindow(std::shared_ptr<Platform> platform,
                                                             std::unique_ptr<MonitorClaim> claim,
                                                             std::unique_ptr<FullScreenWindow> window,
                                                             KeyboardLayer& keyboard, Clock& clock) {
  // The desktop shows the window before a renderer is made on it.
  auto upkeep = std::make_unique<WindowUpkeep>(platform->desktop().Show(window->get()), clock.Milliseconds());
  auto target = RenderTarget::ForWindow(window->get());
  // On failure the platform, claim, window and upkeep given here are dropped with this scope.
  if (target == nullptr) return kNoRenderer;
  // The pointer stays null until HidePointer.
  OnScreen screen{std::move(platform), std::move(claim), nullptr, std::move(window), std::move(upkeep)};
  auto display =
      std::unique_ptr<SdlDisplay>(new SdlDisplay(keyboard, clock, std::move(target), std::move(screen)));
  // Both buffers black before anything waits for the blank.
  display->PresentBlackWithoutVerticalBlank();
  display->PresentBlackWithoutVerticalBlank();
  // The timing test's presents wait for the blank over buffers already black.
  display->RunTimingTest();
  // HiddenPointer needs the renderer's size, so this runs after the renderer exists.
  display->HidePointer();
  // keyboardWiring_ is null until here, so no start-up present pumps events.
  display->TakeKeyboard();
  return std::unique_ptr<CardDisplay>(std::move(display));
}

std::unique_ptr<CardDisplay> SdlDisplay::OnSurface(int32_t width, int32_t height, KeyboardLayer& keyboard,
                                                   Clock& clock) {
  auto target = RenderTarget::ForSurface(width, height);
  if (target == nullptr) return nullptr;
  auto display =
      std::unique_ptr<SdlDisplay>(new SdlDisplay(keyboard, clock, std::move(target), std::nullopt));
  // There is no timing test here, so the pacing is set directly. Taking the target from now makes
  // the first WaitForTurn wait about one period.
  display->rule_.SetMode(PacingMode::timer);
  display->rule_.SetTarget(clock.Milliseconds());
  return display;
}

SdlDisplay::SdlDisplay(KeyboardLayer& keyboard, Clock& clock, std::unique_ptr<RenderTarget> target,
                       std::optional<OnScreen> screen)
    : keyboard_(keyboard),
      clock_(clock),
      screen_(std::move(screen)),
      renderer_(std::move(target)),
      fonts_([this] { return clock_.Milliseconds(); }) {}

void SdlDisplay::PresentBlackWithoutVerticalBlank() {
  // Vertical sync off, so these presents do not wait.
  renderer_.SetVerticalSync(false);
  renderer_.StartFrame();
  PresentNow();
}

void SdlDisplay::RunTimingTest() {
  rule_.RunTimingTest(clock_, [this] {
    // Each measured present waits for the blank.
    renderer_.SetVerticalSync(true);
    renderer_.StartFrame();
    PresentNow();
  });
}

void SdlDisplay::HidePointer() {
  // Only OnWindow calls this, after screen_ is set.
  screen_->pointer =
      std::make_unique<HiddenPointer>(screen_->window->get(), renderer_.width(), renderer_.height());
}

void SdlDisplay::TakeKeyboard() {
  // The wiring holds this; it is declared last, so it goes first.
  keyboardWiring_ =
      std::make_unique<KeyboardWiring>(keyboard_, [this](const SDL_Event& event) { OnPlatformEvent(event); });
  // The window's first showing: what follows is drawn anyway.
  pictureLost_ = false;
}

void SdlDisplay::OnPlatformEvent(const SDL_Event& event) {
  // A lost device or target loses textures whatever else the event is.
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
    renderer_.OnTexturesLost();
  // Focus changes leave the picture alone, and other non-window events stop here.
  if (event.type != SDL_WINDOWEVENT || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
      event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
    return;
  // Shown again, exposed, resized, or the screen resized under it: the picture may be lost.
  renderer_.OnWindowChanged(event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
  // Held until TakePictureLost reads it, so a loss seen between frames is not missed.
  pictureLost_ = true;
  // A memory surface has no upkeep to tell.
  if (!screen_) return;
  if (event.window.event == SDL_WINDOWEVENT_SHOWN) screen_->upkeep->OnShownAgain();
  if (event.window.event == SDL_WINDOWEVENT_EXPOSED) screen_->upkeep->OnExposed(clock_.Milliseconds());
}

bool SdlDisplay::TakePictureLost() {
  // Reads and clears at once, so each loss is reported once.
  return std::exchange(pictureLost_, false);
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
  // Under timer pacing this sleeps and turns vertical sync off; under vertical-sync pacing it
  // turns it on.
  renderer_.SetVerticalSync(rule_.WaitForTurn(clock_));
  PresentNow();
}

void SdlDisplay::PresentNow() {
  if (screen_) screen_->upkeep->AfterPresent(clock_.Milliseconds());
  renderer_.Show(clock_);
  // Events are pumped at the keyboard's next query, not here.
  if (keyboardWiring_ != nullptr) keyboardWiring_->PumpOnNextQuery();
}

}  // namespace zz
