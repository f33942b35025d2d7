// Starting SDL's video, bounded in time, and choosing its renderer. The hints set before it are
// the platform's; this is the start itself.
#pragma once

#include "display/failure/display_failure.h"
#include "display/video/renderer_choice.h"

namespace zz {

// Starts SDL's video and sets its render driver hints, giving the renderer chosen; or gives the
// reason (said on standard error too) why there is no display: none to be found, or a display
// server that did not answer within the answer bound. Probes the graphics device first when the
// renderer is the program's to choose (in a child process on Linux).
OrFailure<RendererChoice> StartVideo();

}  // namespace zz
