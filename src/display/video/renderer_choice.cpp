/*
 * Picks SDL's render driver from a RendererReport through a fixed order of cases, each choice
 * carrying its reason in words. A requested driver SDL has comes first, then a key, then whether
 * an accelerated driver is offered, made and named, then any sign that its device draws on the
 * CPU. Names that come from the driver or the environment pass through Echoed before they go into
 * a reason, and names are compared with case lowered.
 */
#include "display/video/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "display/failure/echoed_value.h"

namespace zz {

namespace {

std::string Lowered(std::string text) {
  // The cast to unsigned char keeps tolower defined for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Mesa's CPU rasterisers name themselves in GL_RENDERER ("llvmpipe (LLVM 15.0.6, 256 bits)",
// "softpipe", "Software Rasterizer" of swrast); Windows names its own "Microsoft Basic Render
// Driver" for Direct3D and "GDI Generic" for OpenGL.
constexpr std::array<std::string_view, 7> kSoftwareRasterisers = {
    "llvmpipe",    "softpipe",   "swrast", "software rasterizer", "microsoft basic render driver",
    "gdi generic", "swiftshader"};

// Why the device draws on the CPU, in words; none when it is a graphics card.
std::optional<std::string> CpuEvidence(const AcceleratedDevice& device) {
  const std::string name = Echoed(device.name);
  if (IsSoftwareRasteriser(device.name)) return name;
  // A vendor id that was not told is an empty optional, which never equals 0x1414.
  if (device.vendorId == kMicrosoftVendorId) return name + ", Microsoft's software adapter (vendor 0x1414)";
  if (device.softwareAdapter) return name + ", an adapter DXGI marks as software";
  const std::optional<std::string>& openGl = device.openGlRenderer;
  if (openGl && OpenGlDrawsOnTheCpu(*openGl)) return name + ", beside OpenGL on " + Echoed(*openGl);
  return std::nullopt;
}

RendererChoice Because(RendererChoice choice, std::string reason) {
  choice.reason = std::move(reason);
  return choice;
}

}  // namespace

std::optional<std::string> PreferredAcceleratedDriver(OperatingSystem system,
                                                      const std::vector<std::string>& drivers) {
  // The order is SDL's, not wanted's: with SDL listing "opengles2" before "opengl", "opengles2" is
  // returned.
  const std::vector<std::string_view> wanted = system == OperatingSystem::windows
                                                   ? std::vector<std::string_view>{"direct3d"}
                                                   : std::vector<std::string_view>{"opengl", "opengles2"};
  for (const std::string& driver : drivers) {
    if (std::find(wanted.begin(), wanted.end(), driver) != wanted.end()) return driver;
  }
  return std::nullopt;
}

bool IsSoftwareRasteriser(const std::string& device) {
  const std::string name = Lowered(device);
  // A part of the lowered name is enough: "llvmpipe (LLVM 15.0.6, 256 bits)" matches "llvmpipe".
  return std::any_of(kSoftwareRasterisers.begin(), kSoftwareRasterisers.end(),
                     [&](std::string_view rasteriser) { return name.find(rasteriser) != std::string::npos; });
}

bool OpenGlDrawsOnTheCpu(const std::string& renderer) {
  // "GDI Generic" is a rasteriser by the list but gives false here; "llvmpipe" gives true.
  return IsSoftwareRasteriser(renderer) && Lowered(renderer).find("gdi generic") == std::string::npos;
}

std::optional<std::string> RequestedDriver(const RendererReport& report) {
  // An empty ZIZEZED_RENDERER asks for nothing, so it never matches a driver.
  if (report.requested.empty()) return std::nullopt;
  const std::string asked = Lowered(report.requested);
  for (const std::string& driver : report.drivers) {
    // The driver is returned as SDL spells it: asking for "OpenGL" gives "opengl" when SDL lists
    // that.
    if (Lowered(driver) == asked) return driver;
  }
  return std::nullopt;
}

std::optional<std::string> UnknownRendererLine(const RendererReport& report) {
  // Only a value that is set and matches no driver gives a line.
  if (report.requested.empty() || RequestedDriver(report)) return std::nullopt;
  std::string there;
  // Drivers {"opengl", "software"} give "opengl, software"; an empty list gives "none" below.
  for (const std::string& driver : report.drivers) there += (there.empty() ? "" : ", ") + driver;
  return "ZIZEZED_RENDERER=" + Echoed(report.requested) +
         " names no renderer there is (there are: " + (there.empty() ? "none" : there) +
         "); choosing as without it";
}

namespace {

// Drawing straight into the window's surface: the fastest path when the CPU draws anyway.
const RendererChoice kSoftware{"software", false, ""};

}  // namespace

RendererChoice ChooseRenderer(const RendererReport& report) {
  if (const auto requested = RequestedDriver(report)) {
    // A requested driver leaves framebufferAcceleration to SDL's own default.
    return {*requested, std::nullopt, "ZIZEZED_RENDERER names it"};
  }
  // The key is weighed before any device evidence, so a key gives software even on a graphics
  // card.
  if (report.keyOutput)
    return Because(kSoftware, "a key is on: the card and its key are presented together only in software");
  const std::optional<std::string> accelerated = PreferredAcceleratedDriver(report.system, report.drivers);
  if (!accelerated) return Because(kSoftware, "SDL has no accelerated renderer here");
  // No device: the driver could not be made, or the child gave no whole answer within the bound.
  if (!report.acceleratedDevice)
    return Because(kSoftware, "the " + *accelerated + " renderer cannot be made here");
  const AcceleratedDevice& device = *report.acceleratedDevice;
  // An empty name cannot be checked against the rasterisers, so it is not taken for a graphics
  // card.
  if (device.name.empty())
    return Because(kSoftware, "the device behind the " + *accelerated + " renderer gives no name");
  if (const auto evidence = CpuEvidence(device))
    return Because(kSoftware, "the " + *accelerated + " renderer would draw on the CPU: " + *evidence);
  // This is the only case that gives an accelerated driver without a request.
  return {*accelerated, std::nullopt,
          "the " + *accelerated + " renderer draws on a graphics card: " + Echoed(device.name)};
}

RendererChoice RendererBeforeTheAnswer() {
  // It draws alike with every software choice ChooseRenderer makes, since all of them come from
  // kSoftware and differ only in reason.
  return Because(kSoftware, "the graphics device has not answered yet");
}

bool DrawAlike(const RendererChoice& one, const RendererChoice& other) {
  // Reasons are left out, so two software choices made for different reasons compare alike.
  return one.driver == other.driver && one.framebufferAcceleration == other.framebufferAcceleration;
}

}  // namespace zz
