#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "display/video/session_bus.h"

namespace zz {

namespace {

constexpr const char* kProgramName = "zizezed";
constexpr const char* kInhibitReason = "A live title card is on air";

// An address of no transport at all: libdbus fails at once to connect to it, and launches nothing.
constexpr const char* kNoBus = "disabled:";

}  // namespace

bool SessionBusThere(const char* address, const char* runtimeFolder) {
  if (address != nullptr && *address != '\0') return true;
  if (runtimeFolder == nullptr || *runtimeFolder == '\0') return false;
  struct stat socketFile {};
  const std::string socketPath = std::string(runtimeFolder) + "/bus";
  return stat(socketPath.c_str(), &socketFile) == 0 && S_ISSOCK(socketFile.st_mode);
}

void PrepareSessionBus() {
  SDL_SetHint(SDL_HINT_APP_NAME, kProgramName);
  SDL_SetHint(SDL_HINT_SCREENSAVER_INHIBIT_ACTIVITY_NAME, kInhibitReason);
  if (!SessionBusThere(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR")))
    setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
}

}  // namespace zz
