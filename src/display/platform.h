// The start of SDL's video as the card makes it, for the card and for the preflight alike: the
// hints SDL reads as its video starts, then the start itself, with the renderer chosen.
#pragma once

#include "display/failure/display_failure.h"
#include "display/video/renderer_choice.h"

namespace zz {

// The renderer chosen, or the reason (said on standard error too) why there is no display.
OrFailure<RendererChoice> StartSdlVideo();

}  // namespace zz
