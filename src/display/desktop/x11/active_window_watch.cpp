/*
 * Hear marks each change to the root's _NET_ACTIVE_WINDOW. NamedActiveWithoutKeyboard then asks
 * the server, once per mark, whether the card is named active but lacks the input focus.
 * KeyboardOnNobody asks for the focus alone.
 */
#include "display/desktop/x11/active_window_watch.h"

#include <utility>

#include "display/desktop/x11/x_connection.h"

namespace zz {

ActiveWindowWatch::ActiveWindowWatch(const XConnection& x, xcb_window_t window) : x_(x), window_(window) {}

void ActiveWindowWatch::Hear(const xcb_generic_event_t& event) {
  // The top bit flags events that another client sent, so masking it treats those as the same
  // property notify.
  if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return;
  const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&>(event);
  if (changed.window == x_.root() && changed.atom == x_.atom(XAtom::netActiveWindow)) announced_ = true;
}

bool ActiveWindowWatch::NamedActiveWithoutKeyboard() {
  // The mark is cleared before asking, so one announcement is answered at most once, and without a
  // mark there is no round trip.
  return std::exchange(announced_, false) && ActiveButNotFocused();
}

// Both asked at once: one round trip.
bool ActiveWindowWatch::ActiveButNotFocused() const {
  const auto activeAsked =
      xcb_get_property(x_.get(), 0, x_.root(), x_.atom(XAtom::netActiveWindow), XCB_ATOM_WINDOW, 0, 1);
  const auto focusAsked = xcb_get_input_focus(x_.get());
  const auto active = x_.Answer(xcb_get_property_reply, activeAsked);
  const auto focus = x_.Answer(xcb_get_input_focus_reply, focusAsked);
  // A missing reply, or a property that is not exactly one window id, answers no.
  if (active == nullptr || focus == nullptr ||
      xcb_get_property_value_length(active.get()) != sizeof(xcb_window_t))
    return false;
  const xcb_window_t named = *static_cast<const xcb_window_t*>(xcb_get_property_value(active.get()));
  return named == window_ && focus->focus != window_;
}

bool KeyboardOnNobody(const XConnection& x) {
  const auto focus = x.Answer(xcb_get_input_focus_reply, xcb_get_input_focus(x.get()));
  return focus != nullptr && (focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT);
}

}  // namespace zz
