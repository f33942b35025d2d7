// Choosing SDL's renderer from what SDL and the graphics driver report about the machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zz {

enum class OperatingSystem { linux, windows };

// Microsoft's PCI vendor id, which its software adapter (the Basic Render Driver) carries.
constexpr uint32_t kMicrosoftVendorId = 0x1414;

// What the device behind the accelerated driver says of itself. On Linux only its name, OpenGL's
// GL_RENDERER. On Windows the Direct3D adapter's description, which cannot be trusted alone (Wine
// names its Direct3D on a CPU rasteriser after a made-up card), so the rest is asked too.
struct AcceleratedDevice {
  std::string name;
  std::optional<uint32_t> vendorId = std::nullopt;  // the Direct3D adapter's PCI vendor id
  bool softwareAdapter = false;                     // DXGI marks the adapter as software
  // GL_RENDERER of a context made beside Direct3D; none when OpenGL has no context there.
  std::optional<std::string> openGlRenderer = std::nullopt;

  bool operator==(const AcceleratedDevice&) const = default;
};

struct RendererReport {
  OperatingSystem system = OperatingSystem::linux;
  std::string requested;             // ZIZEZED_RENDERER; empty when not set
  std::vector<std::string> drivers;  // SDL's render drivers, in SDL's order
  // The device behind the accelerated driver the system prefers; none when that driver is not
  // offered or cannot be created.
  std::optional<AcceleratedDevice> acceleratedDevice;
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

// Whether OpenGL's renderer string names a CPU rasteriser that Direct3D beside it draws on too:
// any but Windows' own GDI Generic, which says only that no OpenGL driver is installed.
bool OpenGlDrawsOnTheCpu(const std::string& renderer);

// The driver that ZIZEZED_RENDERER names, spelled as SDL spells it (names are compared without
// regard to case, as SDL does); none when it is not set or names no driver SDL has.
std::optional<std::string> RequestedDriver(const RendererReport& report);

// The line for standard error when ZIZEZED_RENDERER names no driver SDL has: the drivers there
// are, and that the choice is made as without it. None otherwise.
std::optional<std::string> UnknownRendererLine(const RendererReport& report);

// A requested driver SDL has is taken as it is. Otherwise the preferred accelerated driver when its
// device is a real GPU, whose presents can wait for the vertical blank; else the software
// renderer drawing straight into the window, the fastest path when the CPU draws anyway. A
// device draws on the CPU when its name says so, when it is Microsoft's software adapter (by its
// vendor id or DXGI's flag), or when the OpenGL beside it is a CPU rasteriser other than Windows'
// own GDI Generic, which only says that OpenGL has no driver there and nothing of Direct3D. With a key,
// the software renderer too: only its presents can be made one with the key's (an accelerated
// renderer's present may wait for a blank, or go through a connection of its driver's own), and a
// key a present apart from its fill puts a wrong card on air.
RendererChoice ChooseRenderer(const RendererReport& report);

// What the card draws with while the graphics device has not answered yet: the software renderer,
// as a CPU rasteriser's answer makes it. It needs nothing of the device, so the card's start goes
// on (its timing test takes a second where no present waits for a blank) while the question is
// asked; and where the answer is slow to come (a CPU rasteriser set up for the question), it is the
// one the answer chooses.
RendererChoice RendererBeforeTheAnswer();

// Whether two choices make the same renderer, whatever their reasons.
bool DrawAlike(const RendererChoice& one, const RendererChoice& other);

}  // namespace zz
