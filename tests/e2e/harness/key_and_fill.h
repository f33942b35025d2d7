// The session for a card with its key (see key_desktop.h): Xorg's dummy driver with the outputs of
// `Desktop()` placed before the program starts, the program told its monitors through its
// environment, and what a suite does first on it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e/harness/key_desktop.h"
#include "e2e/harness/program_test.h"

namespace zz::e2e {

class KeyAndFill : public ProgramTest {
 protected:
  virtual KeyDesktop Desktop() const { return kOperatorFillAndKey; }
  // ZIZEZED_DISPLAY and ZIZEZED_KEY_DISPLAY as `Desktop()` has them, unless a suite says otherwise.
  virtual Environment ProgramEnvironment() const;
  SessionOptions Options() const override;
  void PrepareDesktop() override;

  Rect fill() const { return OutputPlace(Desktop().fill); }
  Rect key() const { return OutputPlace(Desktop().key); }
  std::string Xrandr(std::vector<std::string> arguments);

  // The splash on the fill's monitor, the key's black, and the keyboard with the card.
  std::optional<ScreenImage> WaitForSplashAndBlackKey();
  // From the splash: SPACE, then the subtitle made white like the name, so that the fill on black
  // is the key's own picture; waits until the key shows it.
  std::optional<ScreenImage> StartCardInWhite();

  ScreenImage desktop_{0, 0, {}};  // as it was before the program started
};

}  // namespace zz::e2e
