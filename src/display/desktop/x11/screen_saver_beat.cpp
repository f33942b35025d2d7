#include "display/desktop/x11/screen_saver_beat.h"

#include <vector>

#include "display/desktop/x11/x_connection.h"

namespace zz {
namespace {

// xscreensaver's daemon keeps a window of its own among the root's children, marked with its
// version. Every child is asked at once, so the search costs two round trips however many windows
// the desktop has; a window gone meanwhile answers with an error, and is no daemon.
std::vector<xcb_window_t> DaemonWindows(const XConnection& x) {
  const auto tree = x.Answer(xcb_query_tree_reply, xcb_query_tree(x.get(), x.root()));
  if (tree == nullptr) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const auto count = static_cast<std::size_t>(xcb_query_tree_children_length(tree.get()));
  std::vector<xcb_get_property_cookie_t> asked;
  for (std::size_t i = 0; i < count; ++i) {
    asked.push_back(xcb_get_property(x.get(), 0, children[i], x.atom(XAtom::screensaverVersion),
                                     XCB_GET_PROPERTY_TYPE_ANY, 0, 0));
  }
  std::vector<xcb_window_t> daemons;
  for (std::size_t i = 0; i < count; ++i) {
    const auto marked = x.Answer(xcb_get_property_reply, asked[i]);
    if (marked != nullptr && marked->type != kNoAtom) daemons.push_back(children[i]);
  }
  return daemons;
}

// As if the user had just been active: a blanked screen comes back, and the timeout starts anew.
void SendDeactivate(const XConnection& x, xcb_window_t daemon) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = daemon;
  message.type = x.atom(XAtom::screensaver);
  message.data.data32[0] = x.atom(XAtom::deactivate);
  // With no event mask the message goes to the client that made the window: the daemon.
  xcb_send_event(x.get(), 0, daemon, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
}

}  // namespace

void BeatScreenSaver(const XConnection& x) {
  for (const xcb_window_t daemon : DaemonWindows(x)) SendDeactivate(x, daemon);
  x.Flush();
}

}  // namespace zz
