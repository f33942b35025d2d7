#include "display/composition/sdl_display.h"

#include <SDL.h>

#include <functional>
#include <utility>

#include "display/video/renderer_choice.h"

namespace zz {
namespace {

// The matte: the card's ink, white, over nothing, black. Blended as the card is, a key pixel is
// then 255 times the opacity the card's blend gave the ink there.
constexpr SDL_Color kMatteInk{255, 255, 255, 255};
constexpr SDL_Color kMatteGround{0, 0, 0, 255};

}  // namespace

OrFailure<std::unique_ptr<SdlDisplay>> SdlDisplay::OnWindows(std::shared_ptr<DisplayPlatform> platform,
                                                             ClaimedWindow card,
                                                             std::optional<ClaimedWindow> key,
                                                             KeyboardLayer& keyboard, Clock& clock) {
  Desktop& desktop = platform->desktop();
  const RendererChoice drawnWith = platform->RendererForNow();
  // The card first, given the keyboard; then its key, which never takes it.
  auto upkeep = std::make_unique<WindowUpkeep>(desktop.Show(card.window->get(), WindowRole::card),
                                               clock.Milliseconds());
  std::unique_ptr<DesktopWindow> keyShown;
  if (key) keyShown = desktop.Show(key->window->get(), WindowRole::key);
  auto target = RenderTarget::ForWindow(card.window->get());
  if (target == nullptr) return kNoRenderer;
  std::unique_ptr<RenderTarget> keyTarget;
  if (key) {
    keyTarget = RenderTarget::ForWindow(key->window->get());
    if (keyTarget == nullptr) return kNoRenderer;
  }
  OnScreen screen{std::move(platform), std::move(card.claim), nullptr, std::move(card.window),
                  std::move(upkeep)};
  auto display = std::unique_ptr<SdlDisplay>(new SdlDisplay(clock, std::move(target), std::move(screen)));
  if (key) {
    KeyOutput& output = display->key_.emplace(std::move(keyTarget));
    output.claim = std::move(key->claim);
    output.window = std::move(key->window);
    output.upkeep = std::make_unique<WindowUpkeep>(std::move(keyShown), clock.Milliseconds());
    display->LimitKeyToCard();
  }
  if (!display->OpenPicture(drawnWith)) return kNoRenderer;
  display->HidePointer();
  display->TakeKeyboard(keyboard);
  return display;
}

std::unique_ptr<SdlDisplay> SdlDisplay::OnSurface(int32_t width, int32_t height, bool withKey, Clock& clock) {
  auto target = RenderTarget::ForSurface(width, height);
  if (target == nullptr) return nullptr;
  auto display = std::unique_ptr<SdlDisplay>(new SdlDisplay(clock, std::move(target), std::nullopt));
  if (withKey) {
    auto keyTarget = RenderTarget::ForSurface(width, height);
    if (keyTarget == nullptr) return nullptr;
    display->key_.emplace(std::move(keyTarget));
    display->LimitKeyToCard();
  }
  display->rule_.SetMode(PacingMode::timer);
  display->rule_.SetTarget(clock.Milliseconds());
  return display;
}

SdlDisplay::SdlDisplay(Clock& clock, std::unique_ptr<RenderTarget> target, std::optional<OnScreen> screen)
    : clock_(clock),
      screen_(std::move(screen)),
      renderer_(std::in_place, std::move(target)),
      fonts_(clock) {}

// Both buffers black before anything waits for the blank, then the timing test. An answer of the
// graphics device that chooses another renderer than the one drawn with ends the test: the
// renderer is made again as chosen, and its picture opened again. False when it cannot be made
// (said on standard error).
bool SdlDisplay::OpenPicture(const RendererChoice& drawnWith) {
  DisplayPlatform& platform = *screen_->platform;
  const auto chosenOtherwise = [&platform, &drawnWith] {
    const RendererChoice* chosen = platform.RendererIfChosen();
    return chosen != nullptr && !DrawAlike(*chosen, drawnWith);
  };
  PresentBlackAndRunTimingTest(chosenOtherwise);
  // Waits for the answer when the test ended before it came.
  if (DrawAlike(platform.renderer(), drawnWith)) return true;
  if (!RemakeRenderer()) return false;
  PresentBlackAndRunTimingTest();
  return true;
}

void SdlDisplay::PresentBlackAndRunTimingTest(const std::function<bool()>& stop) {
  PresentBlackWithoutVerticalBlank();
  PresentBlackWithoutVerticalBlank();
  RunTimingTest(stop);
}

// A window has one renderer at a time: the old one goes before the new one is made. Only the
// card's is made again: with a key, the card draws in software whatever the device.
bool SdlDisplay::RemakeRenderer() {
  renderer_.reset();
  auto target = RenderTarget::ForWindow(screen_->window->get());
  if (target == nullptr) return false;
  renderer_.emplace(std::move(target));
  return true;
}

void SdlDisplay::PresentBlackWithoutVerticalBlank() {
  renderer_->SetVerticalSync(false);
  StartFrame();
  PresentNow();
}

// Only the card's presents wait for a blank: the key's follows at once, in the same pass.
void SdlDisplay::RunTimingTest(const std::function<bool()>& stop) {
  rule_.RunTimingTest(
      clock_,
      [this] {
        renderer_->SetVerticalSync(true);
        StartFrame();
        PresentNow();
      },
      stop);
}

void SdlDisplay::HidePointer() {
  screen_->pointer =
      std::make_unique<HiddenPointer>(screen_->window->get(), renderer_->width(), renderer_->height());
}

void SdlDisplay::TakeKeyboard(KeyboardLayer& keyboard) {
  keyboardWiring_ =
      std::make_unique<KeyboardWiring>(keyboard, [this](const SDL_Event& event) { OnPlatformEvent(event); });
  // The windows' first showing: what follows is drawn anyway.
  pictureLost_ = false;
}

void SdlDisplay::OnPlatformEvent(const SDL_Event& event) {
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    renderer_->OnTexturesLost();
    if (key_) key_->renderer.OnTexturesLost();
  }
  if (event.type != SDL_WINDOWEVENT || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
      event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || !screen_)
    return;
  if (key_ && event.window.windowID == SDL_GetWindowID(key_->window->get())) {
    OnWindowEvent(event.window, key_->renderer, key_->upkeep.get());
  } else {
    OnWindowEvent(event.window, *renderer_, screen_->upkeep.get());
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) LimitKeyToCard();
  }
}

// Shown again, exposed, resized, or the screen resized under it: the picture may be lost.
void SdlDisplay::OnWindowEvent(const SDL_WindowEvent& event, Renderer& renderer, WindowUpkeep* upkeep) {
  renderer.OnWindowChanged(event.event == SDL_WINDOWEVENT_SIZE_CHANGED);
  pictureLost_ = true;
  if (event.event == SDL_WINDOWEVENT_SHOWN) upkeep->OnShownAgain();
  if (event.event == SDL_WINDOWEVENT_EXPOSED) upkeep->OnExposed(clock_.Milliseconds());
}

// The matte of the card's own picture: a key larger than the card would show ink the card's
// monitor does not, and punch it out of the programme as black.
void SdlDisplay::LimitKeyToCard() {
  if (key_) key_->renderer.LimitTo(renderer_->width(), renderer_->height());
}

bool SdlDisplay::TakePictureLost() {
  return std::exchange(pictureLost_, false);
}

void SdlDisplay::ForgetPicture() {
  renderer_->Forget();
  if (key_) key_->renderer.Forget();
}

void SdlDisplay::SetAlphaBlending() {
  renderer_->SetAlphaBlending();
  if (key_) key_->renderer.SetAlphaBlending();
}

void SdlDisplay::SetClearColour(int32_t red, int32_t green, int32_t blue) {
  renderer_->SetClearColour(red, green, blue);
  if (key_) key_->renderer.SetClearColour(kMatteGround.r, kMatteGround.g, kMatteGround.b);
}

void SdlDisplay::StartFrame() {
  renderer_->StartFrame();
  if (key_) key_->renderer.StartFrame();
}

void SdlDisplay::SetDrawColour(int32_t red, int32_t green, int32_t blue) {
  renderer_->SetDrawColour(red, green, blue);
  if (key_) key_->renderer.SetDrawColour(kMatteInk.r, kMatteInk.g, kMatteInk.b);
}

std::shared_ptr<SizedFont> SdlDisplay::LoadFont(const std::string& path, int32_t pixelSize) {
  return fonts_.Load(path, pixelSize);
}

void SdlDisplay::SelectFont(std::shared_ptr<SizedFont> font) {
  if (key_) key_->renderer.SelectFont(font);
  renderer_->SelectFont(std::move(font));
}

void SdlDisplay::DrawString(std::u16string_view text, float x, float y) {
  renderer_->DrawString(text, x, y);
  if (key_ && matteStarted_) key_->renderer.DrawString(text, x, y);
}

std::vector<uint32_t> SdlDisplay::ReadKeyPixels() {
  return key_ ? key_->renderer.ReadPixels() : std::vector<uint32_t>{};
}

void SdlDisplay::Present() {
  // Part of the pass's work, before its wait.
  renderer_->Settle();
  if (key_) key_->renderer.Settle();
  renderer_->SetVerticalSync(rule_.WaitForTurn(clock_));
  PresentNow();
}

void SdlDisplay::PresentNow() {
  if (screen_) {
    const uint32_t now = clock_.Milliseconds();
    screen_->upkeep->AfterPresent(now);
    if (key_) key_->upkeep->AfterPresent(now);
  }
  if (screen_ && key_ && renderer_->DrawsIntoSurface() && key_->renderer.DrawsIntoSurface()) {
    screen_->platform->desktop().PresentTogether([this] { ShowBoth(); });
  } else {
    ShowBoth();
  }
  if (keyboardWiring_ != nullptr) keyboardWiring_->PumpOnNextQuery();
}

// The key's present follows the card's at once: it never waits for a blank of its own.
void SdlDisplay::ShowBoth() {
  renderer_->Show(clock_);
  if (key_) key_->renderer.Show(clock_);
}

}  // namespace zz
