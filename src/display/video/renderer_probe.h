// Asking SDL and the graphics driver what the machine's renderers are, and telling SDL the one the
// renderer choice takes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "display/video/renderer_choice.h"

namespace zz {

// What is known before SDL's video starts: the system, ZIZEZED_RENDERER, and SDL's render drivers.
// The accelerated device is still to be asked for.
RendererReport ReportBeforeVideo();

// The accelerated driver whose device the choice needs, or none when ZIZEZED_RENDERER names a
// driver SDL has (or there is no accelerated driver).
std::optional<std::string> DriverToAskAbout(const RendererReport& report);

// The device behind an accelerated render driver (GL_RENDERER of a context like the one SDL's
// renderer would make; the Direct3D adapter's description on Windows), from a hidden window gone
// again on return; none when it cannot be made. SDL's video must be started. It loads the
// graphics driver, which stays loaded in the process for good.
std::optional<std::string> AcceleratedDeviceName(const std::vector<std::string>& drivers,
                                                 const std::string& driver);

// Chooses, says on standard error when ZIZEZED_RENDERER names no renderer there is, and sets SDL's
// render driver (and framebuffer acceleration) hints, which SDL reads when the window and its
// renderer are made.
RendererChoice ApplyRendererChoice(const RendererReport& report);

}  // namespace zz
