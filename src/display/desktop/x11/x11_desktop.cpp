#include "display/desktop/x11/x11_desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <xcb/randr.h>

#include <optional>

#include "display/desktop/sdl_monitors.h"
#include "display/desktop/x11/protocol_errors.h"
#include "display/desktop/x11/selection_claim.h"
#include "display/desktop/x11/window_activation.h"
#include "display/desktop/x11/window_mapping.h"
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

// Whether a client (a window manager) takes the mapping of the root's children on itself, asked on
// SDL's connection: while that connection holds the server grabbed, a question on the desktop's own
// would wait for the grab's end.
bool MappingRedirected(::Display* display) {
  XWindowAttributes root{};
  return XGetWindowAttributes(display, DefaultRootWindow(display), &root) != 0 &&
         (root.all_event_masks & SubstructureRedirectMask) != 0;
}

// As window managers announce themselves: a window named on the root, which names itself too.
bool WindowManagerAtWork(const XConnection& x) {
  const xcb_atom_t check = x.Intern("_NET_SUPPORTING_WM_CHECK");
  const auto checkOf = [&](xcb_window_t window) -> xcb_window_t {
    const auto named =
        x.Answer(xcb_get_property_reply, xcb_get_property(x.get(), 0, window, check, XCB_ATOM_WINDOW, 0, 1));
    if (named == nullptr || xcb_get_property_value_length(named.get()) != sizeof(xcb_window_t))
      return kNoXWindow;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(named.get()));
  };
  const xcb_window_t checked = checkOf(x.root());
  return checked != kNoXWindow && checkOf(checked) == checked;
}

}  // namespace

std::unique_ptr<X11Desktop> X11Desktop::Open(Clock& clock) {
  auto x = XConnection::Open();
  if (x == nullptr) return nullptr;
  return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(x), clock));
}

X11Desktop::X11Desktop(std::unique_ptr<XConnection> x, Clock& clock)
    : x_(std::move(x)),
      clock_(clock),
      errors_(std::make_unique<ProtocolErrorsKeepOn>(RandrRequest(*x_))),
      windowManager_(WindowManagerAtWork(*x_)) {}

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
  if (role == WindowRole::card) {
    ShowAsStartedByUser(*x_, clock_, window, xWindow);
    card_ = window;
  } else {
    ShowWithoutKeyboard(window, xWindow);
  }
  return X11DesktopWindow::Keep(*x_, window, xWindow, role);
}

// Marked so that no window manager gives it the keyboard. Without a window manager SDL gives
// every window it shows the input focus: the card's takes it back before any other client can see
// it elsewhere, with the server grabbed on SDL's connection. That is safe only while no window
// manager redirects the mapping (it would wait for the window manager, which the grab stops), so
// whether one does is looked at with the server grabbed, where none can begin to meanwhile.
void X11Desktop::ShowWithoutKeyboard(SDL_Window* window, unsigned int xWindow) {
  if (xWindow != kNoXWindow) MarkNeverFocused(*x_, xWindow);
  if (sdlDisplay_ == nullptr || card_ == nullptr) {
    SDL_ShowWindow(window);
    return;
  }
  XGrabServer(sdlDisplay_);
  if (!MappingRedirected(sdlDisplay_)) {
    SDL_ShowWindow(window);
    GiveTheCardTheKeyboardBack();
    XUngrabServer(sdlDisplay_);
    XFlush(sdlDisplay_);
    return;
  }
  XUngrabServer(sdlDisplay_);
  XFlush(sdlDisplay_);
  ShowThroughWindowManager(*x_, clock_, window, xWindow);
  // SDL looked for a window manager as its video started, and takes the focus where it found none.
  if (!windowManager_) GiveTheCardTheKeyboardBack();
}

void X11Desktop::GiveTheCardTheKeyboardBack() {
  if (SDL_SetWindowInputFocus(card_) != 0) ReportSdlFailure("cannot give the card the input focus back");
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
