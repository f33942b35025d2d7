#include "display/window/screen_saver_hold.h"

#include <utility>

#include "display/window/x_side_connection.h"

namespace zz {

#if defined(SDL_VIDEO_DRIVER_X11)

struct ScreenSaverHold::Connection {
  std::unique_ptr<XSideConnection> x;
  xcb_atom_t version = kNoAtom;     // _SCREENSAVER_VERSION, on the daemon's own window
  xcb_atom_t request = kNoAtom;     // SCREENSAVER, the type of a request's client message
  xcb_atom_t deactivate = kNoAtom;  // DEACTIVATE, the request
};

namespace {

// xscreensaver's daemon keeps a window of its own among the root's children, marked with its
// version. Every child is asked at once, so the search costs two round trips however many windows
// the desktop has; a window gone meanwhile answers with an error, and is no daemon.
std::vector<xcb_window_t> DaemonWindows(const XSideConnection& x, xcb_atom_t version) {
  const auto tree = x.Answer(xcb_query_tree_reply, xcb_query_tree(x.get(), x.root()));
  if (tree == nullptr) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const auto count = static_cast<std::size_t>(xcb_query_tree_children_length(tree.get()));
  std::vector<xcb_get_property_cookie_t> asked;
  for (std::size_t i = 0; i < count; ++i)
    asked.push_back(xcb_get_property(x.get(), 0, children[i], version, XCB_GET_PROPERTY_TYPE_ANY, 0, 0));
  std::vector<xcb_window_t> daemons;
  for (std::size_t i = 0; i < count; ++i) {
    const auto marked = x.Answer(xcb_get_property_reply, asked[i]);
    if (marked != nullptr && marked->type != kNoAtom) daemons.push_back(children[i]);
  }
  return daemons;
}

// As if the user had just been active: a blanked screen comes back, and the timeout starts anew.
void SendDeactivate(const XSideConnection& x, xcb_window_t daemon, xcb_atom_t request,
                    xcb_atom_t deactivate) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = daemon;
  message.type = request;
  message.data.data32[0] = deactivate;
  // With no event mask the message goes to the client that made the window: the daemon.
  xcb_send_event(x.get(), 0, daemon, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
}

}  // namespace

std::unique_ptr<ScreenSaverHold> ScreenSaverHold::ForWindow(SDL_Window* window) {
  auto x = XSideConnection::ForWindow(window);
  if (x == nullptr) return nullptr;
  const std::vector<xcb_atom_t> atoms = x->Atoms({"_SCREENSAVER_VERSION", "SCREENSAVER", "DEACTIVATE"});
  if (atoms.empty()) return nullptr;
  auto connection = std::make_unique<Connection>(Connection{std::move(x), atoms[0], atoms[1], atoms[2]});
  return std::unique_ptr<ScreenSaverHold>(new ScreenSaverHold(std::move(connection)));
}

void ScreenSaverHold::Beat() {
  const XSideConnection& x = *connection_->x;
  // What the last beat's messages met (a daemon gone since) comes back as errors: dropped.
  while (x.NextEvent() != nullptr) {
  }
  for (const xcb_window_t daemon : DaemonWindows(x, connection_->version))
    SendDeactivate(x, daemon, connection_->request, connection_->deactivate);
  xcb_flush(x.get());
}

#else

struct ScreenSaverHold::Connection {};

std::unique_ptr<ScreenSaverHold> ScreenSaverHold::ForWindow(SDL_Window*) {
  return nullptr;
}

void ScreenSaverHold::Beat() {}

#endif

ScreenSaverHold::ScreenSaverHold(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

ScreenSaverHold::~ScreenSaverHold() = default;

void ScreenSaverHold::OnPresent() {
  const uint64_t now = SDL_GetTicks64();
  if (lastBeat_ && now - *lastBeat_ < kBeatMs) return;
  lastBeat_ = now;
  Beat();
}

}  // namespace zz
