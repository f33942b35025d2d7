#include "display/desktop/x11/x11_desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <xcb/randr.h>

#include <optional>

#include "display/desktop/sdl_monitors.h"
#include "display/desktop/x11/protocol_errors.h"
#include "display/desktop/x11/selection_claim.h"
#include "display/desktop/x11/x11_desktop_window.h"
#include "display/desktop/x11/x_connection.h"
#include "display/desktop/x11/x_monitors.h"
#include "display/failure/sdl_failure.h"

namespace zz {
namespace {

int RandrRequest(const XConnection& x) {
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(x.get(), &xcb_randr_id);
  return randr != nullptr && randr->present != 0 ? randr->major_opcode : 0;
}

std::optional<SDL_SysWMinfo> X11InfoOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return info;
}

}  // namespace

std::unique_ptr<X11Desktop> X11Desktop::Open() {
  auto x = XConnection::Open();
  if (x == nullptr) return nullptr;
  return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(x)));
}

X11Desktop::X11Desktop(std::unique_ptr<XConnection> x)
    : x_(std::move(x)), errors_(std::make_unique<ProtocolErrorsKeepOn>(RandrRequest(*x_))) {}

X11Desktop::~X11Desktop() = default;

// SDL's order and places, with the names and the primary of the RandR monitors at those places.
std::vector<MonitorListing> X11Desktop::ListMonitors() {
  std::vector<MonitorListing> monitors = SdlMonitors();
  std::vector<ScreenArea> areas;
  for (const MonitorListing& monitor : monitors)
    areas.push_back({monitor.x, monitor.y, monitor.width, monitor.height});
  const std::vector<XMonitor> xMonitors = ReadXMonitors(*x_);
  const std::vector<const XMonitor*> there = MonitorsAt(areas, xMonitors);
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (there[i] != nullptr) {
      monitors[i].name = there[i]->name;
      monitors[i].primary = there[i]->primary;
    } else if (!xMonitors.empty()) {
      monitors[i].primary = false;  // RandR says which is primary, and it is not this one
    }
  }
  return monitors;
}

OrFailure<std::unique_ptr<MonitorClaim>> X11Desktop::ClaimMonitor(const MonitorListing& monitor) {
  return ClaimBySelection(*x_, monitor);
}

int32_t X11Desktop::ScreenDepth() {
  return x_->screen().root_depth;
}

std::optional<OutputRange> X11Desktop::RangeOf(const MonitorListing& monitor) {
  return ReadOutputRange(*x_, monitor.name);
}

std::unique_ptr<DesktopWindow> X11Desktop::Show(SDL_Window* window, WindowRole role) {
  const std::optional<SDL_SysWMinfo> info = X11InfoOf(window);
  if (!info) ReportSdlFailure("cannot find the window's X11 window");
  if (info) sdlDisplay_ = info->info.x11.display;
  const xcb_window_t xWindow = info ? static_cast<xcb_window_t>(info->info.x11.window) : kNoXWindow;
  return X11DesktopWindow::Show(*x_, window, xWindow, role);
}

void X11Desktop::PresentTogether(const std::function<void()>& present) {
  if (sdlDisplay_ == nullptr) {
    present();
    return;
  }
  XGrabServer(sdlDisplay_);
  present();
  XUngrabServer(sdlDisplay_);
  XFlush(sdlDisplay_);
}

}  // namespace zz
