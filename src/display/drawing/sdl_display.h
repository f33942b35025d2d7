// The display drawn with an SDL renderer: into a full-screen window, or into a memory surface.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "display/display.h"
#include "display/drawing/frame_record.h"
#include "display/drawing/glyph_textures.h"
#include "display/drawing/ink.h"
#include "display/drawing/pending_clear.h"
#include "display/fonts/builtin_face.h"
#include "display/fonts/font.h"
#include "display/fonts/font_cache.h"
#include "display/input/sdl_event_source.h"
#include "display/window/screen_follower.h"

namespace zz {

class SdlDisplay final : public Display {
 public:
  SdlDisplay(KeyboardLayer& keyboard, Clock& clock);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // The steps of opening, in the order they run. The full-screen ones give the reason they failed.
  std::optional<DisplayFailure> CreateFullScreenWindow(const SDL_DisplayMode& mode, const SDL_Rect& bounds);
  std::optional<DisplayFailure> CreateWindowRenderer();
  bool CreateSurfaceRenderer(int32_t width, int32_t height);
  void ClearAndPresentWithoutVerticalBlank();
  void RunTimingTest();
  void StartTimerPacing();
  void CentrePointer();
  void TakeKeyboard();

  // Every SDL event other than keyboard input that the keyboard's queries take.
  void OnPlatformEvent(const SDL_Event& event);

  int32_t width() const override { return width_; }
  int32_t height() const override { return height_; }
  void SetAlphaBlending() override;
  void SetClearColour(int32_t red, int32_t green, int32_t blue) override;
  void StartFrame() override;
  void SetDrawColour(int32_t red, int32_t green, int32_t blue) override;
  std::shared_ptr<Font> LoadFont(const std::string& path, int32_t pixelSize) override;
  void SelectFont(std::shared_ptr<Font> font) override { font_ = std::move(font); }
  void DrawString(std::u16string_view text, float x, float y) override;
  void Present() override;
  void WaitForFrameStart() override { rule_.WaitForFrameStart(clock_); }
  const PresentingRule& presentingRule() const override { return rule_; }
  std::vector<uint32_t> ReadPixels() override;
  bool TakePictureLost() override;
  void ForgetPicture() override { ForgetSurface(); }

 private:
  bool StartRenderer(SDL_Renderer* renderer);
  void SetVerticalSync(bool on);
  void PresentNow();
  std::shared_ptr<Font> FindOrLoadFont(const std::string& path, int32_t pixelSize);
  void DrawOrRecordString(std::u16string_view text, float x, float y);
  void OpenFrame();
  void SettleOrForgetFrame();
  void ShowSurface();
  void ClearNow();
  void SettleFrame();
  void DrawRecordedFrame();
  void DrawLines(const std::vector<std::shared_ptr<const LineLayout>>& lines, SDL_Surface* target);
  void DrawLine(const LineLayout& line, SDL_Surface* target);
  void ForgetSurface();
  uint32_t GroundPixel(const SDL_Surface* target) const;
  SDL_Surface* DirectTarget();

  KeyboardLayer& keyboard_;
  Clock& clock_;
  PresentingRule rule_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool rendererWaitsForBlank_ = false;  // accelerated renderers only: the software one has no blank
  bool software_ = false;               // the software renderer: text is drawn into its surface
  bool verticalSync_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  SDL_Color drawColour_{255, 255, 255, 255};
  SDL_Color clearColour_{0, 0, 0, 255};
  // The ground: the colour the surface was last cleared to, under every glyph drawn on it since.
  SDL_Color ground_{0, 0, 0, 255};
  std::unique_ptr<SdlEventSource> events_;
  bool keyboardTaken_ = false;
  bool pointerHidden_ = false;
  bool pictureLost_ = false;
  std::unique_ptr<ScreenFollower> screen_;  // null unless the window covers the whole X screen
  int32_t presentsSinceScreenLook_ = 0;     // the window was shown, exposed or resized since last asked
  std::shared_ptr<TextureOwner> textures_ = std::make_shared<TextureOwner>();
  // Drawing into the software renderer's surface: the clear as glyphs reach its rows, the frames
  // recorded until shown, the ink of the line being drawn.
  PendingClear pendingClear_;
  FrameRecord frame_;
  Ink ink_;
  int32_t presentsSinceWhole_ = 0;
  std::shared_ptr<Font> builtinFont_ = std::make_shared<Font>(std::make_unique<BuiltinFace>(), textures_);
  FontCache fonts_;
  std::shared_ptr<Font> font_;  // null: the built-in font
};

}  // namespace zz
