#include "display/video/wayland_seat.h"

#ifdef ZZ_WAYLAND_CLIENT
#include <wayland-client.h>

#include <cstring>
#endif

namespace zz {

#ifdef ZZ_WAYLAND_CLIENT

namespace {

void OnGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}

void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kListener = {&OnGlobal, &OnGlobalRemoved};

}  // namespace

WaylandSeat FindWaylandSeat() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return WaylandSeat::noCompositor;
  bool found = false;
  wl_registry* registry = wl_display_get_registry(display);
  // A compositor that fails the round trip is treated as one without a seat: SDL is not let near it.
  if (registry != nullptr) {
    wl_registry_add_listener(registry, &kListener, &found);
    if (wl_display_roundtrip(display) < 0) found = false;
    wl_registry_destroy(registry);
  }
  wl_display_disconnect(display);
  return found ? WaylandSeat::seat : WaylandSeat::noSeat;
}

#else

WaylandSeat FindWaylandSeat() {
  return WaylandSeat::noCompositor;
}

#endif

}  // namespace zz
