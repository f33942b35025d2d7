#include "display/video/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace zz {

namespace {

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Mesa's CPU rasterisers name themselves in GL_RENDERER ("llvmpipe (LLVM 15.0.6, 256 bits)",
// "softpipe", "Software Rasterizer" of swrast); Windows names its own "Microsoft Basic Render
// Driver" for Direct3D and "GDI Generic" for OpenGL.
constexpr std::array<std::string_view, 7> kSoftwareRasterisers = {
    "llvmpipe",    "softpipe",   "swrast", "software rasterizer", "microsoft basic render driver",
    "gdi generic", "swiftshader"};

}  // namespace

std::optional<std::string> PreferredAcceleratedDriver(OperatingSystem system,
                                                      const std::vector<std::string>& drivers) {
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
  return std::any_of(kSoftwareRasterisers.begin(), kSoftwareRasterisers.end(),
                     [&](std::string_view rasteriser) { return name.find(rasteriser) != std::string::npos; });
}

RendererChoice ChooseRenderer(const RendererReport& report) {
  if (!report.requested.empty()) return {report.requested, std::nullopt};
  const std::optional<std::string> accelerated = PreferredAcceleratedDriver(report.system, report.drivers);
  const bool realGpu = accelerated && report.acceleratedDevice && !report.acceleratedDevice->empty() &&
                       !IsSoftwareRasteriser(*report.acceleratedDevice);
  if (realGpu) return {*accelerated, std::nullopt};
  return {"software", false};
}

}  // namespace zz
