// The display as SDL draws it, into a full-screen window or into a memory surface: the window side
// and the renderer side put together, every present paced by the presenting rule, the keyboard fed
// from SDL's event queue, and the window's events routed to the renderer and the desktop. What the
// card draws with (card_display.h) and the card drawn into memory (offscreen_card.h) are made of it.
//
// With a key, the card's matte for a linear keyer is drawn beside it by a second renderer, into a
// window of its own on its own monitor: every frame of the card is drawn into both from the same
// calls, in white on black into the key, and both are presented in the same pass, together.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/composition/display_platform.h"
#include "display/desktop/desktop.h"
#include "display/desktop/window_upkeep.h"
#include "display/drawing/renderer.h"
#include "display/failure/display_failure.h"
#include "display/fonts/font_loader.h"
#include "display/input/sdl_event_source.h"
#include "display/keyboard/keyboard_layer.h"
#include "display/pacing/clock.h"
#include "display/pacing/presenting_rule.h"
#include "display/window/full_screen_window.h"
#include "display/window/hidden_pointer.h"

namespace zz {

class SdlDisplay {
 public:
  // A window of the card on its claimed monitor, made full screen and still hidden.
  struct ClaimedWindow {
    std::unique_ptr<MonitorClaim> claim;
    std::unique_ptr<FullScreenWindow> window;
  };

  // The display on the card's window, and on its key's when there is one: the desktop shows the
  // key's window and then the card's, which it gives the keyboard; the renderers are made (the
  // card's in software while the graphics device has not answered), the buffers presented black,
  // the timing test chooses the pacing (the card's renderer made again as the answer chooses, and
  // both done again on it, when that differs), the pointer is hidden and the keyboard taken. Keeps
  // what it is given.
  static OrFailure<std::unique_ptr<SdlDisplay>> OnWindows(std::shared_ptr<DisplayPlatform> platform,
                                                          ClaimedWindow card,
                                                          std::optional<ClaimedWindow> key,
                                                          KeyboardLayer& keyboard, Clock& clock);
  // The display on a memory surface, with a key on a second one when asked: timer pacing, no
  // keyboard. Null when a surface cannot be made.
  static std::unique_ptr<SdlDisplay> OnSurface(int32_t width, int32_t height, bool withKey, Clock& clock);
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // The drawing as CardDisplay (card_display.h) describes it.
  int32_t width() const { return renderer_->width(); }
  int32_t height() const { return renderer_->height(); }
  void SetAlphaBlending();
  void SetClearColour(int32_t red, int32_t green, int32_t blue);
  void StartFrame();
  void SetDrawColour(int32_t red, int32_t green, int32_t blue);
  std::shared_ptr<SizedFont> LoadFont(const std::string& path, int32_t pixelSize);
  void SelectFont(std::shared_ptr<SizedFont> font);
  void DrawString(std::u16string_view text, float x, float y);
  void StartMatte() { matteStarted_ = true; }
  void Present();
  void WaitForFrameStart() { rule_.WaitForFrameStart(clock_); }
  const PresentingRule& presentingRule() const { return rule_; }
  // The back buffer as 0x00RRGGBB pixels, row by row.
  std::vector<uint32_t> ReadPixels() { return renderer_->ReadPixels(); }
  // The key's, the same way; empty without a key.
  std::vector<uint32_t> ReadKeyPixels();
  bool TakePictureLost();
  void ForgetPicture();

 private:
  // What a display on a window holds beside the renderer; none on a memory surface. Destroyed
  // in the reverse order: the desktop's upkeep, the window, the pointer shown again once the
  // window is gone, the claim let go of, and the platform stopped last.
  struct OnScreen {
    std::shared_ptr<DisplayPlatform> platform;
    std::unique_ptr<MonitorClaim> claim;
    std::unique_ptr<HiddenPointer> pointer;
    std::unique_ptr<FullScreenWindow> window;
    std::unique_ptr<WindowUpkeep> upkeep;
  };
  // The key: its claim, window and upkeep (none on a memory surface), and its renderer, which
  // clears to black and draws in white whatever the card's colours.
  struct KeyOutput {
    explicit KeyOutput(std::unique_ptr<RenderTarget> target) : renderer(std::move(target)) {}
    std::unique_ptr<MonitorClaim> claim;
    std::unique_ptr<FullScreenWindow> window;
    std::unique_ptr<WindowUpkeep> upkeep;
    Renderer renderer;  // destroyed before the window
  };

  SdlDisplay(Clock& clock, std::unique_ptr<RenderTarget> target, std::optional<OnScreen> screen);
  bool OpenPicture(const RendererChoice& drawnWith);
  bool RemakeRenderer();
  void PresentBlackAndRunTimingTest(const std::function<bool()>& stop = nullptr);
  void PresentBlackWithoutVerticalBlank();
  void RunTimingTest(const std::function<bool()>& stop);
  void HidePointer();
  void TakeKeyboard(KeyboardLayer& keyboard);
  // Every SDL event other than keyboard input that the keyboard's queries take.
  void OnPlatformEvent(const SDL_Event& event);
  void OnWindowEvent(const SDL_WindowEvent& event, Renderer& renderer, WindowUpkeep* upkeep);
  void PresentNow();
  void ShowBoth();
  void LimitKeyToCard();

  Clock& clock_;
  PresentingRule rule_;
  // Destroyed in the reverse order: the keyboard's wiring first, the renderers before their
  // windows, the key before the card.
  std::optional<OnScreen> screen_;
  // Always there once made; made again once at most, when the card's picture opened in software
  // before the graphics device answered and the answer chose otherwise.
  std::optional<Renderer> renderer_;
  std::optional<KeyOutput> key_;
  bool matteStarted_ = false;  // until then the key stays black
  FontLoader fonts_;
  std::unique_ptr<KeyboardWiring> keyboardWiring_;
  bool pictureLost_ = false;
};

}  // namespace zz
