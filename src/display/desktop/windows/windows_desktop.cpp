/*
 * The Windows desktop takes its monitors from SDL and shows windows as SDL does, with no upkeep.
 * Its own work is the claim: a named mutex per monitor place and size. A second process that opens
 * the same name sees ERROR_ALREADY_EXISTS and is refused. The mutex lasts while any handle to it
 * is open, and the claim's destructor closes this one.
 */
#include "display/desktop/windows/windows_desktop.h"

#include <windows.h>

#include <string>

#include "display/desktop/monitor_claimed.h"
#include "display/desktop/null_desktop.h"
#include "display/desktop/sdl_monitors.h"
#include "process/report.h"

namespace zz {
namespace {

class NamedMutexClaim final : public MonitorClaim {
 public:
  explicit NamedMutexClaim(HANDLE mutex) : mutex_(mutex) {}
  ~NamedMutexClaim() override {
    if (mutex_ != nullptr) CloseHandle(mutex_);
  }
  NamedMutexClaim(const NamedMutexClaim&) = delete;
  NamedMutexClaim& operator=(const NamedMutexClaim&) = delete;

 private:
  HANDLE mutex_;
};

// Named by the monitor's place and size: two monitors of one model have the same name.
std::string MutexName(const MonitorListing& monitor) {
  return "Local\\zizezed-card-" + std::to_string(monitor.x) + "_" + std::to_string(monitor.y) + "_" +
         std::to_string(monitor.width) + "x" + std::to_string(monitor.height);
}

}  // namespace

std::vector<MonitorListing> WindowsDesktop::ListMonitors() {
  return SdlMonitors();
}

OrFailure<std::unique_ptr<MonitorClaim>> WindowsDesktop::ClaimMonitor(const MonitorListing& monitor) {
  // No ownership is taken (FALSE), because the existence of the name alone marks the claim.
  HANDLE mutex = CreateMutexA(nullptr, FALSE, MutexName(monitor).c_str());
  // A failed create is only reported. The card goes on with a claim holding null, which the
  // destructor skips closing.
  if (mutex == nullptr) {
    Report("cannot claim monitor " + std::to_string(monitor.number) + " (error " +
           std::to_string(GetLastError()) + "); a second card there would not be stopped");
  } else if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // This process's handle is closed so that it does not keep the other card's name alive.
    CloseHandle(mutex);
    return MonitorClaimed(monitor);
  }
  return std::unique_ptr<MonitorClaim>(std::make_unique<NamedMutexClaim>(mutex));
}

std::unique_ptr<DesktopWindow> WindowsDesktop::Show(SDL_Window* window, WindowRole role) {
  ShowAsSdlDoes(window, role);
  return std::make_unique<UnkeptWindow>();
}

}  // namespace zz
