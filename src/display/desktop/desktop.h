// The desktop around the card: what the card asks of the window system beyond SDL's video. It
// lists the monitors by the names an operator knows them by, claims the card's monitor so that a
// second card cannot start there, shows the card's window the way window managers give the keyboard
// to a program the user has just started, and while the card is on keeps the window over its
// monitor, the screen saver off and the keyboard with the card.
//
// One desktop a run, chosen once from SDL's video driver as the platform starts: X11's, Windows'
// own, or the null desktop where nothing beyond SDL can be asked (Wayland, SDL's headless drivers).
// A desktop reports what goes wrong itself and lets the card go on, but for a claim another card
// holds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/desktop/monitor_listing.h"
#include "display/failure/display_failure.h"

struct SDL_Window;

namespace zz {

// What a window of the card is to the desktop: the card itself (the fill), which takes the
// keyboard, or its key (the matte for a linear keyer), which never does.
enum class WindowRole { card, key };

// A monitor claimed for the card, for as long as the object lives.
class MonitorClaim {
 public:
  virtual ~MonitorClaim() = default;
};

// What the desktop does for one shown window of the card; WindowUpkeep says when.
class DesktopWindow {
 public:
  virtual ~DesktopWindow() = default;

  // The window was shown again (mapped anew by another program): without a window manager nobody
  // else gives it the keyboard back.
  virtual void TakeKeyboard() = 0;
  // The window was uncovered: it takes the keyboard if the keyboard is on no window at all (where
  // a program that held it left it on ending); a keyboard on another window stays there.
  virtual void TakeKeyboardFromNobody() = 0;
  // Puts the window back over its monitor (or the whole screen), wherever that is now.
  virtual void Follow() = 0;
  // Tells the screen savers that take no request over the session bus that the user is active.
  virtual void HoldScreenSaverOff() = 0;
  // Acts on what the window system announced since: a window manager that names the card its
  // active window but leaves the keyboard elsewhere, a window drawn over the card, the card made
  // iconic.
  virtual void HearWindowManager() = 0;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Every monitor, in SDL's order.
  virtual std::vector<MonitorListing> ListMonitors() = 0;
  // The claim on the monitor, held until the claim goes; kMonitorTaken (said to the operator) when
  // another card holds it.
  virtual OrFailure<std::unique_ptr<MonitorClaim>> ClaimMonitor(const MonitorListing& monitor) = 0;
  // The screen's depth in bits, for a display mode whose pixel format SDL cannot name (a 30-bit
  // desktop); 0 where it is not known.
  virtual int32_t ScreenDepth() = 0;
  // The range the monitor's output sends; none where the driver does not tell.
  virtual std::optional<OutputRange> RangeOf(const MonitorListing& monitor) = 0;
  // Shows a hidden window of the card: the card's as started by the user, given the keyboard; its
  // key's so that it never takes the keyboard. What the desktop does for it from then on.
  virtual std::unique_ptr<DesktopWindow> Show(SDL_Window* window, WindowRole role) = 0;
  // Runs `present`, the presents of the card's fill and key, so that no other program sees one
  // without the other (on X11 with the display server holding every other client's requests).
  virtual void PresentTogether(const std::function<void()>& present) { present(); }
};

}  // namespace zz
