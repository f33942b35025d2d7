// The platform the card's display opens on: SDL's video started as the card starts it (bounded in
// time, its renderer chosen) and the desktop around it (X11's, Windows', or the null one), chosen
// once from the video driver that started. Started once a run, before anything is shown; stopped
// once the last display opened on it is gone.
#pragma once

#include <memory>

#include "display/composition/display_platform.h"
#include "display/failure/display_failure.h"
#include "display/keyboard/keyboard_layer.h"
#include "display/pacing/clock.h"
#include "display/video/video_start.h"

namespace zz {

class SdlDisplay;

class StartedPlatform final : public DisplayPlatform, public std::enable_shared_from_this<StartedPlatform> {
 public:
  // The started platform, timed on the clock (which must outlive it); or the reason there is no
  // display, said to the operator.
  static OrFailure<std::shared_ptr<StartedPlatform>> Start(Clock& clock, VideoUse use);
  // SDL's video stopped, then the desktop closed.
  ~StartedPlatform() override;
  StartedPlatform(const StartedPlatform&) = delete;
  StartedPlatform& operator=(const StartedPlatform&) = delete;

  // The card's full-screen display, in one call: the monitor ZIZEZED_DISPLAY names (said to the
  // operator when there is none such) claimed for the card (said when another card holds it), a
  // window over it in the display mode nearest the depth and rate asked at the monitor's desktop
  // size, shown
  // and given the keyboard, its renderer, two black presents, the timing test, the pointer hidden
  // and the keyboard emptied and recording; and the same for the key where ZIZEZED_KEY_DISPLAY
  // names its monitor. The display keeps the platform, the claims and the windows until it goes.
  // Or the reason it cannot be had.
  OrFailure<std::unique_ptr<SdlDisplay>> OpenDisplay(int32_t bitsPerPixel, int32_t refreshRate,
                                                     KeyboardLayer& keyboard);

  Desktop& desktop() override { return *desktop_; }
  const RendererChoice& renderer() override;
  const RendererChoice* RendererIfChosen() override;
  RendererChoice RendererForNow() override;

 private:
  StartedPlatform(Clock& clock, std::unique_ptr<PendingRendererChoice> renderer,
                  std::unique_ptr<Desktop> desktop);

  Clock& clock_;
  std::unique_ptr<PendingRendererChoice> renderer_;
  std::unique_ptr<Desktop> desktop_;
};

}  // namespace zz
