// Starting SDL's video as the card starts it, bounded in time, and choosing its renderer: the
// hints SDL reads as its video starts, the video drivers tried, the session bus, the display
// server's first answer and the graphics device asked, then the start itself.
#pragma once

#include <memory>

#include "display/failure/display_failure.h"
#include "display/pacing/clock.h"
#include "display/video/pending_renderer_choice.h"

namespace zz {

// Who the video starts for: the card, or the preflight, which shows nothing and so holds no screen
// saver off.
enum class VideoUse { card, preflight };

// Starts SDL's video, giving the renderer choice still to be made (pending_renderer_choice.h); or
// gives the reason (said on standard error too) why there is no display: none to be found, or a
// display server that did not answer within the answer bound on the clock. When the renderer is
// the program's to choose, a short-lived child process (child_probe.h) asks the graphics device
// first, and goes on asking after this returns.
OrFailure<std::unique_ptr<PendingRendererChoice>> StartVideo(Clock& clock, VideoUse use);

}  // namespace zz
