/*
 * Asks a Wayland compositor for its globals and tells whether an input seat is among them, waiting
 * no longer than a deadline. A registry listener flags wl_seat, and a sync callback flags done
 * once the compositor has handled the requests before it. WaitUntilDone pumps events as
 * libwayland's round trip does, but polls only for the time left. A timeout gives silent, while a
 * failure or a missing seat gives noSeat.
 */
#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>

#include "display/pacing/deadline.h"
#include "display/video/wayland_seat.h"

namespace zz {
namespace {

void OnGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}

void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kRegistryListener = {&OnGlobal, &OnGlobalRemoved};

void OnSyncDone(void* data, wl_callback*, uint32_t) {
  *static_cast<bool*>(data) = true;
}

constexpr wl_callback_listener kSyncListener = {&OnSyncDone};

enum class RoundTrip { done, failed, timedOut };

// Waits for the events until `done` is set, as wl_display_roundtrip does, but no longer than the
// deadline: libwayland's own round trip would wait for ever on a compositor that never answers.
RoundTrip WaitUntilDone(wl_display* display, const bool& done, const Deadline& deadline) {
  while (!done) {
    // prepare_read refuses while events are already queued; these are dispatched first, and they
    // may complete the sync on their own.
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) return RoundTrip::failed;
      if (done) return RoundTrip::done;
    }
    // EAGAIN only means the socket buffer is full; the unsent requests go out on a later flush.
    if (wl_display_flush(display) < 0 && errno != EAGAIN) {
      wl_display_cancel_read(display);
      return RoundTrip::failed;
    }
    const int32_t left = deadline.left();
    pollfd socket{wl_display_get_fd(display), POLLIN, 0};
    // A deadline already passed polls nothing, so ready is 0 and the result is timedOut.
    const int ready = left > 0 ? poll(&socket, 1, left) : 0;
    if (ready <= 0) {
      wl_display_cancel_read(display);
      // A signal that interrupts poll retries the wait, with the time left taken again.
      if (ready < 0 && errno == EINTR) continue;
      return ready == 0 ? RoundTrip::timedOut : RoundTrip::failed;
    }
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
      return RoundTrip::failed;
  }
  return RoundTrip::done;
}

RoundTrip ReadGlobals(wl_display* display, bool& seatFound, const Deadline& deadline) {
  wl_registry* registry = wl_display_get_registry(display);
  // The sync is sent after the registry request, so its done event arrives after every global the
  // registry announces.
  wl_callback* sync = wl_display_sync(display);
  bool done = false;
  RoundTrip result = RoundTrip::failed;
  if (registry != nullptr && sync != nullptr) {
    wl_registry_add_listener(registry, &kRegistryListener, &seatFound);
    wl_callback_add_listener(sync, &kSyncListener, &done);
    result = WaitUntilDone(display, done, deadline);
  }
  if (sync != nullptr) wl_callback_destroy(sync);
  if (registry != nullptr) wl_registry_destroy(registry);
  return result;
}

}  // namespace

WaylandSeat FindWaylandSeat(Clock& clock, uint32_t boundMs) {
  const Deadline deadline(clock, boundMs);
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return WaylandSeat::noCompositor;
  bool found = false;
  const RoundTrip roundTrip = ReadGlobals(display, found, deadline);
  wl_display_disconnect(display);
  // Timeout is checked first: found may already be true from events read before the deadline, yet
  // the answer is still silent.
  if (roundTrip == RoundTrip::timedOut) return WaylandSeat::silent;
  // A compositor that fails the round trip is treated as one without a seat: SDL is not let near it.
  return roundTrip == RoundTrip::done && found ? WaylandSeat::seat : WaylandSeat::noSeat;
}

}  // namespace zz
