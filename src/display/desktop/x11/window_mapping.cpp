/*
 * Maps a window through a window manager that can lose the request. The map request is sent, then
 * the window's map state is polled every few milliseconds; the request is resent each second and
 * the wait is abandoned after ten seconds. ShowThroughWindowManager waits this way only when some
 * client holds the root's substructure redirection, and calls SDL_ShowWindow in either case.
 */
#include "display/desktop/x11/window_mapping.h"

#include <SDL.h>

#include <string>

#include "display/desktop/x11/x_connection.h"
#include "display/pacing/clock.h"
#include "display/pacing/deadline.h"
#include "process/report.h"

namespace zz {
namespace {

// A window manager at work maps a window well within a second, on a busy machine too: a request
// still unanswered then was lost, and asking again costs nothing where it was not.
constexpr uint32_t kAskAgainMs = 1000;
constexpr uint32_t kGiveUpMs = 10000;
constexpr uint32_t kLookEveryMs = 5;

bool Mapped(const XConnection& x, xcb_window_t window) {
  const auto attributes =
      x.Answer(xcb_get_window_attributes_reply, xcb_get_window_attributes(x.get(), window));
  // Any state but unmapped ends the wait, an unviewable one too (mapped under an unmapped parent).
  return attributes != nullptr && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

void AskForMapping(const XConnection& x, xcb_window_t window) {
  xcb_map_window(x.get(), window);
  x.Flush();
}

}  // namespace

bool MappingRedirected(const XConnection& x) {
  const auto root = x.Answer(xcb_get_window_attributes_reply, xcb_get_window_attributes(x.get(), x.root()));
  return root != nullptr && (root->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
}

bool MapThroughWindowManager(const XConnection& x, Clock& clock, xcb_window_t window) {
  // With a one-second resend, at most about ten map requests go out before giving up.
  const Deadline givingUp(clock, kGiveUpMs);
  Deadline askingAgain(clock, kAskAgainMs);
  AskForMapping(x, window);
  while (!Mapped(x, window)) {
    if (givingUp.passed()) return false;
    if (askingAgain.passed()) {
      AskForMapping(x, window);
      // Restarted from now, so requests stay at least a second apart even when a look is slow.
      askingAgain = Deadline(clock, kAskAgainMs);
    }
    clock.Sleep(kLookEveryMs);
  }
  return true;
}

void ShowThroughWindowManager(const XConnection& x, Clock& clock, SDL_Window* window, xcb_window_t xWindow) {
  if (MappingRedirected(x) && !MapThroughWindowManager(x, clock, xWindow)) {
    // kGiveUpMs / 1000 gives "10 seconds"; the window is still handed to SDL below after the
    // report.
    Report(std::string("the window manager has not shown the window \"") + SDL_GetWindowTitle(window) +
           "\" in " + std::to_string(kGiveUpMs / 1000) + " seconds");
  }
  SDL_ShowWindow(window);
}

}  // namespace zz
