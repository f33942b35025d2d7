/*
 * Gives the Linux answer to which device stands behind an accelerated driver. It makes a hidden
 * 1x1 OpenGL window and a context with the attributes SDL's renderer would ask for, then reads
 * GL_RENDERER through glGetString, looked up with SDL_GL_GetProcAddress. The window and context
 * are gone and the GL attributes are reset before return. SDL's video must already be started.
 */
#include <SDL.h>

#include <cstdint>

#include "display/video/renderer_probe.h"

namespace zz {
namespace {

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

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);

// GL_RENDERER of a context like the one SDL's renderer would make.
std::optional<std::string> OpenGlRenderer(const std::string& driver) {
  // Only "opengles2" asks for an ES 2 context; any other driver name keeps SDL's default
  // attributes.
  if (driver == "opengles2") {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  }
  std::optional<std::string> name;
  {
    HiddenWindow window(SDL_WINDOW_OPENGL);
    // Without a window no context is tried, and the result stays empty.
    SDL_GLContext context = window.get() != nullptr ? SDL_GL_CreateContext(window.get()) : nullptr;
    if (context != nullptr) {
      const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
      if (text != nullptr) name = reinterpret_cast<const char*>(text);
      // The renderer string becomes a std::string before the context that owns it is deleted.
      SDL_GL_DeleteContext(context);
    }
  }
  // The reset comes after the window's scope, so the ES attributes do not carry over into the
  // window SDL makes later.
  SDL_GL_ResetAttributes();
  return name;
}

}  // namespace

std::optional<AcceleratedDevice> AskAcceleratedDevice(const std::string& driver) {
  const std::optional<std::string> name = OpenGlRenderer(driver);
  if (!name) return std::nullopt;
  return AcceleratedDevice{.name = *name};
}

OperatingSystem ThisSystem() {
  return OperatingSystem::linux;
}

}  // namespace zz
