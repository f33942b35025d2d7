// The desktop on Windows: the monitors as SDL lists them (its names, the primary one at the
// desktop's origin), the claim on a monitor as a named mutex that the system keeps for exactly as
// long as the card's process lives, and the window shown and raised, which asks for the
// foreground and so for the keyboard. Windows needs nothing kept up for the window: it moves a
// full-screen window with its monitor itself, and its screen saver heeds SDL's own request.
#pragma once

#include "display/desktop/desktop.h"

namespace zz {

class WindowsDesktop final : public Desktop {
 public:
  std::vector<MonitorListing> ListMonitors() override;
  OrFailure<std::unique_ptr<MonitorClaim>> ClaimMonitor(const MonitorListing& monitor) override;
  int32_t ScreenDepth() override { return 0; }
  std::optional<OutputRange> RangeOf(const MonitorListing&) override { return std::nullopt; }
  std::unique_ptr<DesktopWindow> Show(SDL_Window* window, WindowRole role) override;
};

}  // namespace zz
