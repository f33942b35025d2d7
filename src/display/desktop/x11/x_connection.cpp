/*
 * Opens the xcb connection, finds the screen xcb named for the display and interns every atom of
 * the shared list before handing the connection out. Open is the only way in: a connection whose
 * screen cannot be found, or whose atoms do not all come back, is never returned, and the
 * destructor disconnects it.
 */
#include "display/desktop/x11/x_connection.h"

#include <string>
#include <vector>

namespace zz {
namespace {

// Each entry expands to its name string in the order of the XAtom enum, so kAtomNames[i] names
// atoms_[i].
#define ZZ_X_ATOM_NAME(value, name) name,
constexpr std::array<std::string_view, static_cast<std::size_t>(XAtom::count)> kAtomNames = {
    ZZ_X_ATOMS(ZZ_X_ATOM_NAME)};
#undef ZZ_X_ATOM_NAME

xcb_screen_t* ScreenOf(xcb_connection_t* xcb, int screenNumber) {
  xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(xcb));
  // Steps past screenNumber screens; with fewer screens than that, rem reaches 0 and the result is
  // null, so screen 2 of a one-screen setup gives null.
  for (int i = 0; i < screenNumber && screen.rem > 0; ++i) xcb_screen_next(&screen);
  return screen.rem > 0 ? screen.data : nullptr;
}

}  // namespace

std::unique_ptr<XConnection> XConnection::Open() {
  int screenNumber = 0;
  xcb_connection_t* xcb = xcb_connect(nullptr, &screenNumber);
  xcb_screen_t* screen = xcb_connection_has_error(xcb) == 0 ? ScreenOf(xcb, screenNumber) : nullptr;
  if (screen == nullptr) {
    xcb_disconnect(xcb);  // an xcb connection is always freed so, even one that failed
    return nullptr;
  }
  auto connection = std::unique_ptr<XConnection>(new XConnection(xcb, screenNumber, screen));
  // On a failed intern the unique_ptr is dropped here, and its destructor disconnects.
  if (!connection->InternAll()) return nullptr;
  return connection;
}

XConnection::XConnection(xcb_connection_t* xcb, int screenNumber, xcb_screen_t* screen)
    : xcb_(xcb), screenNumber_(screenNumber), screen_(screen) {}

XConnection::~XConnection() {
  xcb_disconnect(xcb_);
}

// All asked at once: one round trip.
bool XConnection::InternAll() {
  std::vector<xcb_intern_atom_cookie_t> asked;
  for (const std::string_view name : kAtomNames)
    asked.push_back(xcb_intern_atom(xcb_, 0, static_cast<uint16_t>(name.size()), name.data()));
  for (std::size_t i = 0; i < asked.size(); ++i) {
    const auto reply = Answer(xcb_intern_atom_reply, asked[i]);
    if (reply == nullptr) return false;
    atoms_[i] = reply->atom;
  }
  return true;
}

xcb_atom_t XConnection::Intern(std::string_view name) const {
  const auto reply = Answer(xcb_intern_atom_reply,
                            xcb_intern_atom(xcb_, 0, static_cast<uint16_t>(name.size()), name.data()));
  return reply != nullptr ? reply->atom : kNoAtom;
}

void XConnection::Sync() const {
  std::free(xcb_get_input_focus_reply(xcb_, xcb_get_input_focus(xcb_), nullptr));
}

}  // namespace zz
