// Starting SDL's video as the card starts it, bounded in time, and choosing its renderer: the
// hints SDL reads as its video starts, the video drivers tried, the session bus, the display
// server's first answer and the graphics device asked, then the start itself.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "display/failure/display_failure.h"
#include "display/pacing/clock.h"
#include "display/video/pending_renderer_choice.h"

namespace zz {

class ChildProbe;

// Who the video starts for: the card, or the preflight, which shows nothing and so holds no screen
// saver off.
enum class VideoUse { card, preflight };

// Starts SDL's video, giving the renderer choice still to be made (pending_renderer_choice.h); or
// gives the reason (said on standard error too) why there is no display: none to be found, or a
// display server that did not answer within the answer bound on the clock. When the renderer is
// the program's to choose, a short-lived child process (child_probe.h) asks the graphics device
// first, and goes on asking after this returns.
OrFailure<std::unique_ptr<PendingRendererChoice>> StartVideo(Clock& clock, VideoUse use);

// Each system's own order of SDL's video start and the child that asks the device about the
// driver `asked` (video_start_posix.cpp, video_start_windows.cpp): the child, or the reason (said
// on standard error) why there is no display. Where there is a display server the child first
// asks whether it answers, and SDL's video starts only once it has.
OrFailure<std::unique_ptr<ChildProbe>> StartVideoBesideProbe(Clock& clock,
                                                             const std::optional<std::string>& asked);

// SDL's video started, or the reason (said on standard error) why not.
OrFailure<void> InitVideo();

}  // namespace zz
