/*
 * On X11 keeps a connection of its own to the window's display, selects property changes of the
 * root window on it, and after each present reads every queued event there; only when
 * _NET_ACTIVE_WINDOW changed does it ask, in one round trip, whether the card is named active
 * while the focus is elsewhere, and only then takes the keyboard. Elsewhere ForWindow gives null
 * and OnPresent does nothing.
 */
#include "display/window/keyboard_return.h"

#include <utility>

#include "display/window/window_activation.h"
#include "display/window/x_side_connection.h"

namespace zz {

#if defined(SDL_VIDEO_DRIVER_X11)

struct KeyboardReturn::Connection {
  std::unique_ptr<XSideConnection> x;
  xcb_atom_t activeWindow = kNoAtom;  // _NET_ACTIVE_WINDOW, on the root window
};

namespace {

bool ActiveWindowAnnounced(const XSideConnection& x, xcb_atom_t activeWindow) {
  bool announced = false;
  while (const auto event = x.NextEvent()) {
    // The top bit marks an event another client sent; it is masked off so that such events count
    // too.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
    // The loop reads on after a match, so the queue is emptied at each present.
    announced =
        announced || reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->atom == activeWindow;
  }
  return announced;
}

// Both asked at once: one round trip.
bool ActiveButNotFocused(const XSideConnection& x, xcb_atom_t activeWindow) {
  const auto activeAsked = xcb_get_property(x.get(), 0, x.root(), activeWindow, XCB_ATOM_WINDOW, 0, 1);
  const auto focusAsked = xcb_get_input_focus(x.get());
  const auto active = x.Answer(xcb_get_property_reply, activeAsked);
  const auto focus = x.Answer(xcb_get_input_focus_reply, focusAsked);
  // A missing property, one not exactly one window long, or an unanswered request leaves nothing
  // to act on.
  if (active == nullptr || focus == nullptr ||
      xcb_get_property_value_length(active.get()) != sizeof(xcb_window_t))
    return false;
  const xcb_window_t named = *static_cast<const xcb_window_t*>(xcb_get_property_value(active.get()));
  return named == x.window() && focus->focus != x.window();
}

}  // namespace

std::unique_ptr<KeyboardReturn> KeyboardReturn::ForWindow(SDL_Window* window) {
  auto x = XSideConnection::ForWindow(window);
  if (x == nullptr) return nullptr;
  const std::vector<xcb_atom_t> atoms = x->Atoms({"_NET_ACTIVE_WINDOW"});
  if (atoms.empty()) return nullptr;
  // Property changes of the root window: what this connection reads, beside any other client's.
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(x->get(), x->root(), XCB_CW_EVENT_MASK, &events);
  // Flushed now so the selection is in place before the first present reads events.
  xcb_flush(x->get());
  auto connection = std::make_unique<Connection>(Connection{std::move(x), atoms[0]});
  return std::unique_ptr<KeyboardReturn>(new KeyboardReturn(window, std::move(connection)));
}

void KeyboardReturn::OnPresent() {
  const XSideConnection& x = *connection_->x;
  if (!ActiveWindowAnnounced(x, connection_->activeWindow)) return;
  if (ActiveButNotFocused(x, connection_->activeWindow)) TakeInputFocusAgain(window_);
}

#else

struct KeyboardReturn::Connection {};

std::unique_ptr<KeyboardReturn> KeyboardReturn::ForWindow(SDL_Window*) {
  return nullptr;
}

void KeyboardReturn::OnPresent() {}

#endif

KeyboardReturn::KeyboardReturn(SDL_Window* window, std::unique_ptr<Connection> connection)
    : window_(window), connection_(std::move(connection)) {}

KeyboardReturn::~KeyboardReturn() = default;

}  // namespace zz
