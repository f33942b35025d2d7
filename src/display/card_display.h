// The display layer: a full-screen 2D drawing facility with fonts, paced by the presenting rule.
// This header is free of platform types; the drawing it keeps owns all platform state. The card's
// display opens on the started platform (platform.h); a card drawn into memory opens alone
// (offscreen_card.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "display/failure/display_failure.h"
#include "display/keyboard/keyboard_layer.h"
#include "display/pacing/clock.h"
#include "display/pacing/pass_tally.h"

namespace zz {

class SdlDisplay;  // the drawing, private to the display
class SizedFont;   // a face file's glyphs at one pixel size, kept by the display
class StartedPlatform;

// What the card asks of its screen. The size is the chosen monitor's desktop size, read as the
// display opens.
struct DisplayRequest {
  int32_t bitsPerPixel = 32;
  int32_t refreshRate = 60;
  bool backBuffer = true;
};

class CardDisplay {
 public:
  virtual ~CardDisplay();
  CardDisplay(const CardDisplay&) = delete;
  CardDisplay& operator=(const CardDisplay&) = delete;

  int32_t width() const;
  int32_t height() const;

  void SetAlphaBlending();
  void SetClearColour(int32_t red, int32_t green, int32_t blue);
  // Starts a frame on a clear of the back buffer to the clear colour: what is drawn until the next
  // Present lands on it.
  void StartFrame();
  void SetDrawColour(int32_t red, int32_t green, int32_t blue);

  // A font of the face file at the pixel size, or null (none) when it cannot be loaded. Loaded
  // fonts are kept by (path, size) and shared; a file that fails is not read again until it has
  // changed, which is looked at once a second.
  std::shared_ptr<SizedFont> LoadFont(const std::string& path, int32_t pixelSize);
  // Null selects the built-in 8x16 font.
  void SelectFont(std::shared_ptr<SizedFont> font);
  void DrawString(std::u16string_view text, float x, float y);

  // Where there is a key (the card's matte for a linear keyer, on a monitor of its own), it shows
  // the matte of every frame drawn from here on; until then it stays black. Nothing otherwise.
  void StartMatte();

  // Shows the back buffer, paced by the presenting rule.
  void Present();
  // Before a pass takes its input: waits until the pass can still be ready for its present (see
  // the presenting rule), so that what the pass reads is shown as soon as possible.
  void WaitForFrameStart();
  // The frames presented so far and the passes as the presenting rule measured them.
  const PassTally& passes() const;

  // Whether the window was shown again, exposed or resized since last asked, so that the screen
  // may have lost the picture: a picture that is not redrawn every frame must be drawn again.
  // Window events are taken by the keyboard's next query.
  bool TakePictureLost();
  // Nothing on the screen is taken as known any more: the next frame is drawn and sent in full.
  void ForgetPicture();

 protected:
  explicit CardDisplay(std::unique_ptr<SdlDisplay> drawing);
  SdlDisplay& drawing() const { return *drawing_; }

 private:
  friend class Platform;
  // The card's display on the platform's monitors (StartedPlatform::OpenDisplay), for Platform.
  static OrFailure<std::unique_ptr<CardDisplay>> Open(StartedPlatform& platform,
                                                      const DisplayRequest& request, KeyboardLayer& keyboard);

  std::unique_ptr<SdlDisplay> drawing_;
};

}  // namespace zz
