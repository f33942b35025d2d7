// What the card's display asks of the platform it opens on, and all it asks: the desktop around its
// windows and the renderer chosen. The display keeps the platform while it is open, so that SDL's
// video and the desktop go only after it.
#pragma once

namespace zz {

class Desktop;
struct RendererChoice;

class DisplayPlatform {
 public:
  virtual ~DisplayPlatform() = default;

  virtual Desktop& desktop() = 0;
  // The renderer chosen; the first call waits for the graphics device's answer.
  virtual const RendererChoice& renderer() = 0;
  // The renderer chosen when the graphics device has answered (or was not asked); null before.
  virtual const RendererChoice* RendererIfChosen() = 0;
  // The renderer for the card's window to be made with now, SDL's hints set to it: the one chosen,
  // or the software renderer while the device has not answered.
  virtual RendererChoice RendererForNow() = 0;
};

}  // namespace zz
