#include <SDL.h>

#include <string>

#include "display/failure/echoed_value.h"
#include "display/video/answer_bound.h"
#include "display/video/child_probe.h"
#include "display/video/session_bus.h"
#include "display/video/video_drivers.h"
#include "display/video/video_start.h"
#include "process/report.h"

namespace zz {
namespace {

DisplayFailure ServerSilent() {
  Report("the display server (DISPLAY=" + Echoed(SDL_getenv("DISPLAY")) + ") did not answer within " +
         std::to_string(kAnswerBoundMs / 1000) + " seconds");
  return kNoDisplay;
}

}  // namespace

OrFailure<std::unique_ptr<ChildProbe>> StartVideoBesideProbe(Clock& clock,
                                                             const std::optional<std::string>& asked) {
  PrepareSessionBus();
  ChooseVideoDrivers(clock);
  // Forked before SDL's video starts here, the child asks while it starts, the card's window
  // opens and its timing test runs.
  auto probe = std::make_unique<ChildProbe>(asked);
  if (!probe->WaitForAnswer(clock, kAnswerBoundMs)) return ServerSilent();
  if (const auto started = InitVideo(); !started) return started.failure();
  return probe;
}

}  // namespace zz
