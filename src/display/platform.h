// The platform the card's display opens on: SDL's video started as the card starts it (bounded in
// time, its renderer chosen) and the desktop around it (X11's, Windows', or the null one), chosen
// once from the video driver that started. Started once a run, before anything is shown; stopped
// once the last display opened on it is gone.
#pragma once

#include <memory>
#include <span>

#include "display/card_display.h"
#include "display/failure/display_failure.h"
#include "display/keyboard/keyboard_layer.h"
#include "display/pacing/clock.h"

namespace zz {

class Desktop;
class PendingRendererChoice;
struct RendererChoice;

class Platform : public std::enable_shared_from_this<Platform> {
 public:
  // Who the platform starts for: the card, or the preflight, which shows nothing.
  enum class Use { card, preflight };

  // The started platform, timed on the clock (which must outlive it); or the reason there is no
  // display, said to the operator.
  static OrFailure<std::shared_ptr<Platform>> Start(Clock& clock, Use use = Use::card);
  // SDL's video stopped, then the desktop closed.
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The card's full-screen display, in one call: the monitor ZIZEZED_DISPLAY names (said to the
  // operator when there is none such) claimed for the card (said when another card holds it), a
  // window over it in the display mode nearest the request at the monitor's desktop size, shown
  // and given the keyboard, its renderer, two black presents, the timing test, the pointer hidden
  // and the keyboard emptied and recording. The display keeps the platform, the claim and the
  // window until it goes. Or the reason it cannot be had.
  OrFailure<std::unique_ptr<CardDisplay>> OpenDisplay(const DisplayRequest& request, KeyboardLayer& keyboard);

  Desktop& desktop() const { return *desktop_; }
  // The renderer chosen; the first call waits for the graphics device's answer.
  const RendererChoice& renderer();
  // The renderer chosen when the graphics device has answered (or was not asked); null before.
  const RendererChoice* RendererIfChosen();
  // The renderer for the card's window to be made with now, SDL's hints set to it: the one chosen,
  // or the software renderer while the device has not answered.
  RendererChoice RendererForNow();

 private:
  Platform(Clock& clock, std::unique_ptr<PendingRendererChoice> renderer, std::unique_ptr<Desktop> desktop);

  Clock& clock_;
  std::unique_ptr<PendingRendererChoice> renderer_;
  std::unique_ptr<Desktop> desktop_;
};

// The program started again by its own start to ask the graphics device (on Windows, which cannot
// fork): whether the arguments say so, and what it then does instead of anything else, giving the
// exit status.
bool AsksGraphicsDevice(std::span<const char* const> arguments);
int AnswerGraphicsDeviceQuestion();

}  // namespace zz
