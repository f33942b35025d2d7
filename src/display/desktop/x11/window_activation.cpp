#include "display/desktop/x11/window_activation.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "display/desktop/x11/window_mapping.h"
#include "display/desktop/x11/x_connection.h"

namespace zz {
namespace {

std::string StartupId() {
  const char* id = std::getenv("DESKTOP_STARTUP_ID");
  return id != nullptr ? id : "";
}

void SetProperty(const XConnection& x, xcb_window_t window, XAtom name, xcb_atom_t type, uint8_t format,
                 uint32_t length, const void* data) {
  xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, window, x.atom(name), type, format, length, data);
}

// The window manager hints (ICCCM): nine 32-bit fields, the first the flags, the second the input.
constexpr std::size_t kHintFields = 9;
constexpr uint32_t kInputHint = 1;

}  // namespace

void ShowAsStartedByUser(const XConnection& x, Clock& clock, SDL_Window* window, xcb_window_t xWindow) {
  if (xWindow == kNoXWindow) {
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    return;
  }
  WindowActivation activation(x, xWindow);
  activation.MarkStartedByUser();
  ShowThroughWindowManager(x, clock, window, xWindow);
  activation.RequestActivation();
}

void MarkNeverFocused(const XConnection& x, xcb_window_t window) {
  // SDL has set hints of its own (the window's group among them): only the input changes.
  std::array<uint32_t, kHintFields> hints{};
  const auto set = x.Answer(xcb_get_property_reply, xcb_get_property(x.get(), 0, window, XCB_ATOM_WM_HINTS,
                                                                     XCB_ATOM_WM_HINTS, 0, kHintFields));
  if (set != nullptr && set->format == 32) {
    const auto fields = std::min<std::size_t>(kHintFields, xcb_get_property_value_length(set.get()) / 4);
    std::memcpy(hints.data(), xcb_get_property_value(set.get()), fields * 4);
  }
  hints[0] |= kInputHint;
  hints[1] = 0;
  xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                      kHintFields, hints.data());
  const uint32_t never = 0;
  SetProperty(x, window, XAtom::netWmUserTime, XCB_ATOM_CARDINAL, 32, 1, &never);
  x.Sync();
}

WindowActivation::WindowActivation(const XConnection& x, xcb_window_t window)
    : x_(x), window_(window), startupId_(StartupId()) {}

void WindowActivation::MarkStartedByUser() {
  startTime_ = ServerTime();
  const uint32_t userTime = startTime_;
  SetProperty(x_, window_, XAtom::netWmUserTime, XCB_ATOM_CARDINAL, 32, 1, &userTime);
  if (!startupId_.empty()) {
    SetProperty(x_, window_, XAtom::netStartupId, x_.atom(XAtom::utf8String), 8,
                static_cast<uint32_t>(startupId_.size()), startupId_.data());
  }
  x_.Sync();
}

void WindowActivation::RequestActivation() {
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(x_.get(), window_, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window_;
  message.type = x_.atom(XAtom::netActiveWindow);
  message.data.data32[0] = 1;  // the request comes from an application
  message.data.data32[1] = startTime_;
  message.data.data32[2] = 0;  // no window of ours is active yet
  xcb_send_event(x_.get(), 0, x_.root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  // The launcher's busy feedback ends once the program is up.
  if (!startupId_.empty()) SendStartupMessage("remove: ID=\"" + startupId_ + "\"");
  x_.Sync();
}

// The X server's current time: the time stamp of a property change on a window of our own. The
// round trip makes sure the event is in the queue before it is looked for; nothing else has asked
// this connection for events yet.
xcb_timestamp_t WindowActivation::ServerTime() const {
  const xcb_window_t probe = xcb_generate_id(x_.get());
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(x_.get(), XCB_COPY_FROM_PARENT, probe, x_.root(), -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  xcb_change_property(x_.get(), XCB_PROP_MODE_APPEND, probe, x_.atom(XAtom::timeStamp), XCB_ATOM_STRING, 8, 0,
                      nullptr);
  x_.Sync();
  xcb_timestamp_t time = XCB_CURRENT_TIME;
  while (const auto event = x_.NextEvent()) {
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
    const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
    if (changed->window == probe) time = changed->time;
  }
  xcb_destroy_window(x_.get(), probe);
  return time;
}

// A startup notification message goes to the root window in pieces of 20 bytes, the first marked
// _NET_STARTUP_INFO_BEGIN, with the terminating zero in the last piece.
void WindowActivation::SendStartupMessage(const std::string& message) const {
  const std::size_t length = message.size() + 1;
  for (std::size_t offset = 0; offset < length; offset += 20) {
    xcb_client_message_event_t piece{};
    piece.response_type = XCB_CLIENT_MESSAGE;
    piece.format = 8;
    piece.window = window_;
    piece.type = x_.atom(offset == 0 ? XAtom::netStartupInfoBegin : XAtom::netStartupInfo);
    std::memcpy(piece.data.data8, message.c_str() + offset, std::min<std::size_t>(20, length - offset));
    xcb_send_event(x_.get(), 0, x_.root(), XCB_EVENT_MASK_PROPERTY_CHANGE,
                   reinterpret_cast<const char*>(&piece));
  }
}

}  // namespace zz
