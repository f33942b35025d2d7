// Asking SDL and the graphics driver what the machine's renderers are, for the renderer choice.
#pragma once

#include "display/drawing/renderer_choice.h"

namespace zz {

// SDL's video must be started. The device is looked up only when no renderer is requested: a
// hidden window with a context of the preferred accelerated driver, gone again on return.
RendererReport ProbeRenderers();

}  // namespace zz
