// The display layer: a full-screen 2D drawing facility with fonts, paced by the presenting rule.
// This header is free of platform types; the implementation owns all platform state. The card's
// display opens on the started platform (platform.h); a display drawing into memory opens alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/keyboard/keyboard_layer.h"
#include "display/pacing/clock.h"
#include "display/pacing/presenting_rule.h"

namespace zz {

class SizedFont;  // a face file's glyphs at one pixel size, kept by the display

// What the card asks of its screen. The size is the chosen monitor's desktop size, read as the
// display opens.
struct DisplayRequest {
  int32_t bitsPerPixel = 32;
  int32_t refreshRate = 60;
  bool backBuffer = true;
};

class CardDisplay {
 public:
  // A display drawing into memory with the software renderer: no window, no pacing wait
  // (timer pacing on the given clock), the key into a second surface when asked. For tests and
  // benchmarks.
  static std::unique_ptr<CardDisplay> OpenOffscreen(int32_t width, int32_t height, KeyboardLayer& keyboard,
                                                    Clock& clock, bool withKey = false);

  virtual ~CardDisplay() = default;

  virtual int32_t width() const = 0;
  virtual int32_t height() const = 0;

  virtual void SetAlphaBlending() = 0;
  virtual void SetClearColour(int32_t red, int32_t green, int32_t blue) = 0;
  // Starts a frame on a clear of the back buffer to the clear colour: what is drawn until the next
  // Present lands on it.
  virtual void StartFrame() = 0;
  virtual void SetDrawColour(int32_t red, int32_t green, int32_t blue) = 0;

  // A font of the face file at the pixel size, or null (none) when it cannot be loaded. Loaded
  // fonts are kept by (path, size) and shared; a file that fails is not read again until it has
  // changed, which is looked at once a second.
  virtual std::shared_ptr<SizedFont> LoadFont(const std::string& path, int32_t pixelSize) = 0;
  // Null selects the built-in 8x16 font.
  virtual void SelectFont(std::shared_ptr<SizedFont> font) = 0;
  virtual void DrawString(std::u16string_view text, float x, float y) = 0;

  // Where there is a key (the card's matte for a linear keyer, on a monitor of its own), it shows
  // the matte of every frame drawn from here on; until then it stays black. Nothing otherwise.
  virtual void StartMatte() = 0;

  // Shows the back buffer, paced by the presenting rule.
  virtual void Present() = 0;
  // Before a pass takes its input: waits until the pass can still be ready for its present (see
  // the presenting rule), so that what the pass reads is shown as soon as possible.
  virtual void WaitForFrameStart() = 0;

  virtual const PresentingRule& presentingRule() const = 0;

  // Whether the window was shown again, exposed or resized since last asked, so that the screen
  // may have lost the picture: a picture that is not redrawn every frame must be drawn again.
  // Window events are taken by the keyboard's next query.
  virtual bool TakePictureLost() = 0;
  // Nothing on the screen is taken as known any more: the next frame is drawn and sent in full.
  virtual void ForgetPicture() = 0;

  // The back buffer as 0x00RRGGBB pixels, row by row (read back for tests).
  virtual std::vector<uint32_t> ReadPixels() = 0;
  // The key's, the same way; empty without a key.
  virtual std::vector<uint32_t> ReadKeyPixels() = 0;
};

}  // namespace zz
