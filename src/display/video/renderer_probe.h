// Asking SDL and the graphics driver what the machine's renderers are, and telling SDL the one the
// renderer choice takes.
#pragma once

#include "display/video/renderer_choice.h"

namespace zz {

// SDL's video must be started. The device is looked up only when no renderer is requested: a
// hidden window with a context of the preferred accelerated driver, gone again on return.
RendererReport ProbeRenderers();

// Probes, chooses, and sets SDL's render driver (and framebuffer acceleration) hints, which SDL
// reads when the window and its renderer are made. ZIZEZED_RENDERER names the SDL renderer to use
// instead.
void ApplyRendererChoice();

}  // namespace zz
