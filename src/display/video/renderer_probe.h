// Asking SDL and the graphics driver what the machine's renderers are, and telling SDL the one the
// renderer choice takes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "display/video/renderer_choice.h"

namespace zz {

// The system the program is built for, as the renderer choice knows it.
OperatingSystem ThisSystem();

// What is known before SDL's video starts: the system, ZIZEZED_RENDERER, and SDL's render drivers.
// The accelerated device is still to be asked for.
RendererReport ReportBeforeVideo();

// The accelerated driver whose device the choice needs, or none when ZIZEZED_RENDERER names a
// driver SDL has (or there is no accelerated driver).
std::optional<std::string> DriverToAskAbout(const RendererReport& report);

// The device behind an accelerated render driver (each system's own, renderer_probe_posix.cpp and
// renderer_probe_windows.cpp): on Linux GL_RENDERER of a context like the one
// SDL's renderer would make, from a hidden window gone again on return; on Windows GL_RENDERER,
// and unless that names a CPU rasteriser (then the device's name too), the Direct3D 9 adapter's
// description and vendor id and DXGI's software flag where DXGI is there. None when the driver's
// device cannot be made. SDL's video must be started on Linux. It
// loads the graphics driver, which stays loaded in the process for good: the program asks in a
// short-lived child (child_probe.h).
std::optional<AcceleratedDevice> AskAcceleratedDevice(const std::string& driver);

// Chooses, says on standard error when ZIZEZED_RENDERER names no renderer there is, and sets SDL's
// render driver (and framebuffer acceleration) hints, which SDL reads when the window and its
// renderer are made.
RendererChoice ApplyRendererChoice(const RendererReport& report);
// Sets SDL's render driver (and framebuffer acceleration) hints to a choice.
void ApplyRendererHints(const RendererChoice& choice);

}  // namespace zz
