/*
 * Prefixes SDL's last error with the description of the failed call.
 */
#include "display/failure/sdl_failure.h"

#include <SDL.h>

#include <string>

#include "process/report.h"

namespace zz {

void ReportSdlFailure(const char* what) {
  Report(std::string(what) + ": " + SDL_GetError());
}

}  // namespace zz
