#include "display/video/child_probe.h"
#include "display/video/video_start.h"

namespace zz {

// SDL's video first: there is no server to wait for, and under Wine the two starts go through
// its one server, where side by side they took half as long again. The child asks while the
// card's window opens and its timing test runs.
OrFailure<std::unique_ptr<ChildProbe>> StartVideoBesideProbe(Clock&,
                                                             const std::optional<std::string>& asked) {
  if (const auto started = InitVideo(); !started) return started.failure();
  return std::make_unique<ChildProbe>(asked);
}

}  // namespace zz
