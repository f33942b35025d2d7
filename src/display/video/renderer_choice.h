// Choosing SDL's renderer from what SDL and the graphics driver report about the machine.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zz {

enum class OperatingSystem { linux, windows };

struct RendererReport {
  OperatingSystem system = OperatingSystem::linux;
  std::string requested;             // ZIZEZED_RENDERER; empty when not set
  std::vector<std::string> drivers;  // SDL's render drivers, in SDL's order
  // The device behind the accelerated driver the system prefers (OpenGL's GL_RENDERER, the
  // Direct3D adapter's description); none when that driver is not offered or cannot be created.
  std::optional<std::string> acceleratedDevice;
  // ZIZEZED_KEY_DISPLAY is set: the card has a key to present beside it.
  bool keyOutput = false;
};

struct RendererChoice {
  std::string driver;  // an SDL render driver name
  // Only for the software renderer: whether SDL may draw the window through an accelerated
  // renderer. None leaves SDL's own default.
  std::optional<bool> framebufferAcceleration;
  std::string reason;  // why, in words an operator reads

  bool operator==(const RendererChoice&) const = default;
};

// The accelerated driver the system prefers among those SDL offers ("opengl" or "opengles2" on
// Linux, "direct3d" on Windows), or none.
std::optional<std::string> PreferredAcceleratedDriver(OperatingSystem system,
                                                      const std::vector<std::string>& drivers);

// Whether a device name is a rasteriser running on the CPU (llvmpipe, softpipe, swrast, the
// Microsoft Basic Render Driver...).
bool IsSoftwareRasteriser(const std::string& device);

// The driver that ZIZEZED_RENDERER names, spelled as SDL spells it (names are compared without
// regard to case, as SDL does); none when it is not set or names no driver SDL has.
std::optional<std::string> RequestedDriver(const RendererReport& report);

// The line for standard error when ZIZEZED_RENDERER names no driver SDL has: the drivers there
// are, and that the choice is made as without it. None otherwise.
std::optional<std::string> UnknownRendererLine(const RendererReport& report);

// A requested driver SDL has is taken as it is. Otherwise the preferred accelerated driver when its
// device is a real GPU, whose presents can wait for the vertical blank; else the software
// renderer drawing straight into the window, the fastest path when the CPU draws anyway. With a
// key, the software renderer too: only its presents can be made one with the key's (an
// accelerated renderer's present may wait for a blank, or go through a connection of its driver's
// own), and a key a present apart from its fill puts a wrong card on air.
RendererChoice ChooseRenderer(const RendererReport& report);

}  // namespace zz
