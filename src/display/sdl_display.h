// The display as SDL draws it, into a full-screen window or into a memory surface: the window
// side and the renderer side put together, every present paced by the presenting rule, the
// keyboard fed from SDL's event queue, and the window's events routed to both sides.
#pragma once

#include <memory>
#include <string>

#include "display/card_display.h"
#include "display/drawing/renderer.h"
#include "display/fonts/font_loader.h"
#include "display/input/sdl_event_source.h"
#include "display/window/full_screen_window.h"
#include "display/window/hidden_pointer.h"
#include "display/window/window_events.h"

namespace zz {

class SdlDisplay final : public CardDisplay {
 public:
  // Drawing into the target; into the window when there is one, whose events are taken by the
  // keyboard's queries once the keyboard is taken.
  SdlDisplay(KeyboardLayer& keyboard, Clock& clock, std::unique_ptr<RenderTarget> target,
             std::unique_ptr<FullScreenWindow> window = nullptr,
             std::unique_ptr<WindowEvents> windowEvents = nullptr);
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // The steps of opening, in the order they run.
  void ClearAndPresentWithoutVerticalBlank();
  void RunTimingTest();
  void StartTimerPacing();
  void HidePointer();
  void TakeKeyboard();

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
  // Every SDL event other than keyboard input that the keyboard's queries take.
  void OnPlatformEvent(const SDL_Event& event);
  void PresentNow();

  KeyboardLayer& keyboard_;
  Clock& clock_;
  PresentingRule rule_;
  // Destroyed in the reverse order: the keyboard's wiring first, the renderer before the window,
  // and the pointer shown again last.
  std::unique_ptr<HiddenPointer> pointer_;    // shown again once the window is gone
  std::unique_ptr<FullScreenWindow> window_;  // null when drawing into memory
  std::unique_ptr<WindowEvents> windowEvents_;
  Renderer renderer_;
  FontLoader fonts_;
  std::unique_ptr<KeyboardWiring> keyboardWiring_;
};

}  // namespace zz
