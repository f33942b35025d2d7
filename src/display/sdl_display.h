// The display as SDL draws it, into a full-screen window or into a memory surface: the window side
// and the renderer side put together, every present paced by the presenting rule, the keyboard fed
// from SDL's event queue, and the window's events routed to the renderer and the desktop.
#pragma once

#include <memory>
#include <string>

#include "display/card_display.h"
#include "display/desktop/desktop.h"
#include "display/desktop/window_upkeep.h"
#include "display/drawing/renderer.h"
#include "display/failure/display_failure.h"
#include "display/fonts/font_loader.h"
#include "display/input/sdl_event_source.h"
#include "display/platform.h"
#include "display/window/full_screen_window.h"
#include "display/window/hidden_pointer.h"

namespace zz {

class SdlDisplay final : public CardDisplay {
 public:
  // The display on the card's window, made full screen and still hidden: the desktop shows it and
  // gives it the keyboard, the renderer is made, both buffers are presented black, the timing test
  // chooses the pacing, the pointer is hidden and the keyboard taken. Keeps what it is given.
  static OrFailure<std::unique_ptr<CardDisplay>> OnWindow(std::shared_ptr<Platform> platform,
                                                          std::unique_ptr<MonitorClaim> claim,
                                                          std::unique_ptr<FullScreenWindow> window,
                                                          KeyboardLayer& keyboard, Clock& clock);
  // The display on a memory surface: timer pacing, no keyboard.
  static std::unique_ptr<CardDisplay> OnSurface(int32_t width, int32_t height, KeyboardLayer& keyboard,
                                                Clock& clock);
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  int32_t width() const override { return renderer_.width(); }
  int32_t height() const override { return renderer_.height(); }
  void SetAlphaBlending() override { renderer_.SetAlphaBlending(); }
  void SetClearColour(int32_t red, int32_t green, int32_t blue) override;
  void StartFrame() override { renderer_.StartFrame(); }
  void SetDrawColour(int32_t red, int32_t green, int32_t blue) override;
  std::shared_ptr<SizedFont> LoadFont(const std::string& path, int32_t pixelSize) override;
  void SelectFont(std::shared_ptr<SizedFont> font) override { renderer_.SelectFont(std::move(font)); }
  void DrawString(std::u16string_view text, float x, float y) override { renderer_.DrawString(text, x, y); }
  void Present() override;
  void WaitForFrameStart() override { rule_.WaitForFrameStart(clock_); }
  const PresentingRule& presentingRule() const override { return rule_; }
  std::vector<uint32_t> ReadPixels() override { return renderer_.ReadPixels(); }
  bool TakePictureLost() override;
  void ForgetPicture() override { renderer_.Forget(); }

 private:
  // What a display on a window holds beside the renderer; none on a memory surface. Destroyed
  // in the reverse order: the desktop's upkeep, the window, the pointer shown again once the
  // window is gone, the claim let go of, and the platform stopped last.
  struct OnScreen {
    std::shared_ptr<Platform> platform;
    std::unique_ptr<MonitorClaim> claim;
    std::unique_ptr<HiddenPointer> pointer;
    std::unique_ptr<FullScreenWindow> window;
    std::unique_ptr<WindowUpkeep> upkeep;
  };

  SdlDisplay(KeyboardLayer& keyboard, Clock& clock, std::unique_ptr<RenderTarget> target,
             std::optional<OnScreen> screen);
  void PresentBlackWithoutVerticalBlank();
  void RunTimingTest();
  void HidePointer();
  void TakeKeyboard();
  // Every SDL event other than keyboard input that the keyboard's queries take.
  void OnPlatformEvent(const SDL_Event& event);
  void PresentNow();

  KeyboardLayer& keyboard_;
  Clock& clock_;
  PresentingRule rule_;
  // Destroyed in the reverse order: the keyboard's wiring first, the renderer before the window.
  std::optional<OnScreen> screen_;
  Renderer renderer_;
  FontLoader fonts_;
  std::unique_ptr<KeyboardWiring> keyboardWiring_;
  bool pictureLost_ = false;
};

}  // namespace zz
