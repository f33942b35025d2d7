/*
 * Watches the card's WM_STATE. Hear marks a change, and Restore then reads the state once and, if
 * it is iconic, maps the window to ask the window manager to show it.
 */
#include "display/desktop/x11/iconic_watch.h"

#include "display/desktop/x11/x_connection.h"

namespace zz {
namespace {

// WM_STATE's first field, the state (ICCCM 4.1.3.1).
constexpr uint32_t kIconicState = 3;

}  // namespace

IconicWatch::IconicWatch(const XConnection& x, xcb_window_t card) : x_(x), card_(card) {
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  // Sets this connection's event mask on the card window to property changes only.
  xcb_change_window_attributes(x_.get(), card_, XCB_CW_EVENT_MASK, &events);
  x_.Flush();
}

void IconicWatch::Hear(const xcb_generic_event_t& event) {
  if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return;
  const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&>(event);
  if (changed.window == card_ && changed.atom == x_.atom(XAtom::wmState)) heard_ = true;
}

bool IconicWatch::Restore() {
  if (!heard_) return false;
  heard_ = false;
  if (!Iconic()) return true;
  xcb_map_window(x_.get(), card_);
  x_.Flush();
  // False after mapping: the keyboard waits for a later change that shows the card normal.
  return false;
}

bool IconicWatch::Iconic() const {
  const auto state =
      x_.Answer(xcb_get_property_reply,
                xcb_get_property(x_.get(), 0, card_, x_.atom(XAtom::wmState), x_.atom(XAtom::wmState), 0, 1));
  // Exactly one 32-bit field must come back, and any other answer counts as normal.
  return state != nullptr && xcb_get_property_value_length(state.get()) == 4 &&
         *static_cast<const uint32_t*>(xcb_get_property_value(state.get())) == kIconicState;
}

}  // namespace zz
