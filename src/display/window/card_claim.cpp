#include "display/window/card_claim.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "display/window/monitor_list.h"
#include "process/report.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace zz {

#if defined(_WIN32) || defined(SDL_VIDEO_DRIVER_X11)

namespace {

MonitorListing Listing(int32_t monitor) {
  const std::vector<MonitorListing> monitors = ListMonitors();
  if (monitor >= 0 && static_cast<std::size_t>(monitor) < monitors.size()) return monitors[monitor];
  MonitorListing unknown;
  unknown.number = monitor;
  return unknown;
}

std::string Named(const MonitorListing& monitor) {
  return monitor.name.empty() ? "" : " (" + monitor.name + ")";
}

DisplayFailure ReportTaken(const MonitorListing& monitor) {
  Report("a card is already on monitor " + std::to_string(monitor.number) + Named(monitor) +
         "; this one ends without opening its window");
  return kMonitorTaken;
}

}  // namespace

#endif

#if defined(_WIN32)

struct CardClaim::Hold {
  HANDLE mutex = nullptr;
  ~Hold() {
    if (mutex != nullptr) CloseHandle(mutex);
  }
};

OrFailure<std::unique_ptr<CardClaim>> CardClaim::Take(int32_t monitor) {
  const MonitorListing listed = Listing(monitor);
  // Named by the monitor's place and size: two monitors of one model have the same name.
  const std::string name = "Local\\zizezed-card-" + std::to_string(listed.x) + "_" +
                           std::to_string(listed.y) + "_" + std::to_string(listed.width) + "x" +
                           std::to_string(listed.height);
  auto hold = std::make_unique<Hold>();
  hold->mutex = CreateMutexA(nullptr, FALSE, name.c_str());
  if (hold->mutex == nullptr) {
    Report("cannot claim monitor " + std::to_string(monitor) + " (error " + std::to_string(GetLastError()) +
           "); a second card there would not be stopped");
  } else if (GetLastError() == ERROR_ALREADY_EXISTS) {
    return ReportTaken(listed);
  }
  return std::unique_ptr<CardClaim>(new CardClaim(std::move(hold)));
}

#elif defined(SDL_VIDEO_DRIVER_X11)

// The claim's own connection: the server lets the selection go when it closes, as it does when
// the process ends in any way.
struct CardClaim::Hold {
  ::Display* display = nullptr;
  ~Hold() {
    if (display != nullptr) XCloseDisplay(display);
  }
};

namespace {

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

std::string SelectionName(::Display* display, const MonitorListing& monitor) {
  return "_ZIZEZED_CARD_S" + std::to_string(DefaultScreen(display)) + "_" +
         (monitor.name.empty() ? std::to_string(monitor.number) : monitor.name);
}

// Looked at and taken with the server grabbed, so that two cards started at once cannot both find
// the selection free. The grab also makes the ownership's time (the server's current one) safe.
bool TakeSelection(::Display* display, Atom selection) {
  const ::Window owner = XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, InputOnly,
                                       CopyFromParent, 0, nullptr);
  XGrabServer(display);
  const bool free = XGetSelectionOwner(display, selection) == None;
  if (free) XSetSelectionOwner(display, selection, owner, CurrentTime);
  XUngrabServer(display);
  XSync(display, False);
  return free;
}

}  // namespace

OrFailure<std::unique_ptr<CardClaim>> CardClaim::Take(int32_t monitor) {
  auto hold = std::make_unique<Hold>();
  if (OnX11()) hold->display = XOpenDisplay(nullptr);
  if (hold->display != nullptr) {
    const MonitorListing listed = Listing(monitor);
    const Atom selection = XInternAtom(hold->display, SelectionName(hold->display, listed).c_str(), False);
    if (!TakeSelection(hold->display, selection)) return ReportTaken(listed);
  }
  return std::unique_ptr<CardClaim>(new CardClaim(std::move(hold)));
}

#else

struct CardClaim::Hold {};

OrFailure<std::unique_ptr<CardClaim>> CardClaim::Take(int32_t) {
  return std::unique_ptr<CardClaim>(new CardClaim(std::make_unique<Hold>()));
}

#endif

CardClaim::CardClaim(std::unique_ptr<Hold> hold) : hold_(std::move(hold)) {}

CardClaim::~CardClaim() = default;

}  // namespace zz
