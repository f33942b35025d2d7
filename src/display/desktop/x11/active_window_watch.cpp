#include "display/desktop/x11/active_window_watch.h"

#include "display/desktop/x11/x_connection.h"

namespace zz {

ActiveWindowWatch::ActiveWindowWatch(const XConnection& x, xcb_window_t window) : x_(x), window_(window) {
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(x_.get(), x_.root(), XCB_CW_EVENT_MASK, &events);
  x_.Flush();
}

bool ActiveWindowWatch::NamedActiveWithoutKeyboard() {
  return ActiveWindowAnnounced() && ActiveButNotFocused();
}

bool ActiveWindowWatch::ActiveWindowAnnounced() const {
  bool announced = false;
  while (const auto event = x_.NextEvent()) {
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
    const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
    announced = announced || changed->atom == x_.atom(XAtom::netActiveWindow);
  }
  return announced;
}

// Both asked at once: one round trip.
bool ActiveWindowWatch::ActiveButNotFocused() const {
  const auto activeAsked =
      xcb_get_property(x_.get(), 0, x_.root(), x_.atom(XAtom::netActiveWindow), XCB_ATOM_WINDOW, 0, 1);
  const auto focusAsked = xcb_get_input_focus(x_.get());
  const auto active = x_.Answer(xcb_get_property_reply, activeAsked);
  const auto focus = x_.Answer(xcb_get_input_focus_reply, focusAsked);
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
