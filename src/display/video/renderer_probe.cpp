#include "display/video/renderer_probe.h"

#include <SDL.h>

#include <cstdlib>

#include "process/report.h"

#ifdef _WIN32
#include <d3d9.h>
#endif

namespace zz {

namespace {

std::vector<std::string> RenderDrivers() {
  std::vector<std::string> drivers;
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr) drivers.emplace_back(info.name);
  }
  return drivers;
}

// A window that is never shown, for a context or renderer of its own.
class HiddenWindow {
 public:
  explicit HiddenWindow(uint32_t flags)
      : window_(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | flags)) {}
  ~HiddenWindow() {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }
  HiddenWindow(const HiddenWindow&) = delete;
  HiddenWindow& operator=(const HiddenWindow&) = delete;
  SDL_Window* get() const { return window_; }

 private:
  SDL_Window* window_;
};

#ifdef _WIN32

int DriverIndex(const std::vector<std::string>& drivers, const std::string& name) {
  for (std::size_t i = 0; i < drivers.size(); ++i) {
    if (drivers[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// The adapter behind SDL's Direct3D 9 renderer.
std::optional<std::string> DeviceName(const std::vector<std::string>& drivers, const std::string& driver) {
  HiddenWindow window(0);
  if (window.get() == nullptr) return std::nullopt;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window.get(), DriverIndex(drivers, driver), SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) return std::nullopt;
  std::optional<std::string> name;
  if (IDirect3DDevice9* device = SDL_RenderGetD3D9Device(renderer)) {
    IDirect3D9* direct3d = nullptr;
    D3DADAPTER_IDENTIFIER9 adapter{};
    if (SUCCEEDED(device->GetDirect3D(&direct3d))) {
      if (SUCCEEDED(direct3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &adapter)))
        name = adapter.Description;
      direct3d->Release();
    }
    device->Release();
  }
  SDL_DestroyRenderer(renderer);
  return name;
}

#else

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);

// GL_RENDERER of a context like the one SDL's renderer would make.
std::optional<std::string> DeviceName(const std::vector<std::string>&, const std::string& driver) {
  if (driver == "opengles2") {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  }
  std::optional<std::string> name;
  {
    HiddenWindow window(SDL_WINDOW_OPENGL);
    SDL_GLContext context = window.get() != nullptr ? SDL_GL_CreateContext(window.get()) : nullptr;
    if (context != nullptr) {
      const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
      if (text != nullptr) name = reinterpret_cast<const char*>(text);
      SDL_GL_DeleteContext(context);
    }
  }
  SDL_GL_ResetAttributes();
  return name;
}

#endif

}  // namespace

RendererReport ReportBeforeVideo() {
  RendererReport report;
#ifdef _WIN32
  report.system = OperatingSystem::windows;
#endif
  const char* requested = std::getenv("ZIZEZED_RENDERER");
  if (requested != nullptr) report.requested = requested;
  const char* key = std::getenv("ZIZEZED_KEY_DISPLAY");
  report.keyOutput = key != nullptr && *key != '\0';
  report.drivers = RenderDrivers();
  return report;
}

std::optional<std::string> DriverToAskAbout(const RendererReport& report) {
  if (RequestedDriver(report) || report.keyOutput) return std::nullopt;
  return PreferredAcceleratedDriver(report.system, report.drivers);
}

std::optional<std::string> AcceleratedDeviceName(const std::vector<std::string>& drivers,
                                                 const std::string& driver) {
  return DeviceName(drivers, driver);
}

RendererChoice ApplyRendererChoice(const RendererReport& report) {
  if (const auto line = UnknownRendererLine(report)) Report(*line);
  const RendererChoice choice = ChooseRenderer(report);
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, choice.driver.c_str(), SDL_HINT_OVERRIDE);
  if (choice.framebufferAcceleration)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, *choice.framebufferAcceleration ? "1" : "0");
  return choice;
}

}  // namespace zz
