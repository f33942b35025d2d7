#include <d3d9.h>
#include <dxgi.h>
#include <windows.h>

#include "display/video/renderer_probe.h"

namespace zz {
namespace {

// A system library loaded for a question and let go again; Direct3D and DXGI are not linked, so
// that the .exe starts where they are missing.
class SystemLibrary {
 public:
  explicit SystemLibrary(const wchar_t* name) : module_(LoadLibraryW(name)) {}
  ~SystemLibrary() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;
  template <typename Function>
  Function Find(const char* name) const {
    return module_ != nullptr
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)))
               : nullptr;
  }

 private:
  HMODULE module_;
};

// The default adapter as Direct3D 9, which SDL's direct3d renderer draws with, describes it. It
// needs no window and makes no device.
std::optional<AcceleratedDevice> Direct3dAdapter() {
  const SystemLibrary library(L"d3d9.dll");
  const auto create = library.Find<IDirect3D9*(WINAPI*)(UINT)>("Direct3DCreate9");
  IDirect3D9* direct3d = create != nullptr ? create(D3D_SDK_VERSION) : nullptr;
  if (direct3d == nullptr) return std::nullopt;
  std::optional<AcceleratedDevice> device;
  D3DADAPTER_IDENTIFIER9 adapter{};
  if (SUCCEEDED(direct3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &adapter)))
    device = AcceleratedDevice{.name = adapter.Description, .vendorId = adapter.VendorId};
  direct3d->Release();
  return device;
}

// Whether DXGI marks the first adapter, the one of the primary monitor, as software (Microsoft's
// Basic Render Driver); false where DXGI is not there (before Windows 7).
bool DxgiSaysSoftware() {
  const SystemLibrary library(L"dxgi.dll");
  const auto create = library.Find<HRESULT(WINAPI*)(REFIID, void**)>("CreateDXGIFactory1");
  IDXGIFactory1* factory = nullptr;
  if (create == nullptr || FAILED(create(__uuidof(IDXGIFactory1), reinterpret_cast<void**>(&factory))))
    return false;
  bool software = false;
  IDXGIAdapter1* adapter = nullptr;
  if (SUCCEEDED(factory->EnumAdapters1(0, &adapter))) {
    DXGI_ADAPTER_DESC1 description{};
    software =
        SUCCEEDED(adapter->GetDesc1(&description)) && (description.Flags & DXGI_ADAPTER_FLAG_SOFTWARE) != 0;
    adapter->Release();
  }
  factory->Release();
  return software;
}

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// A context of OpenGL's own, made as bare as WGL allows (SDL's way makes a context first to load
// WGL's extensions, and under Wine each costs a few tenths of a second), on a window never shown.
class WglContext {
 public:
  WglContext() : library_(L"opengl32.dll") {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClass;
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
    if (window_ != nullptr) deviceContext_ = GetDC(window_);
    const auto create = library_.Find<HGLRC(WINAPI*)(HDC)>("wglCreateContext");
    const auto makeCurrent = library_.Find<BOOL(WINAPI*)(HDC, HGLRC)>("wglMakeCurrent");
    if (deviceContext_ == nullptr || create == nullptr || makeCurrent == nullptr || !ChooseFormat()) return;
    context_ = create(deviceContext_);
    current_ = context_ != nullptr && makeCurrent(deviceContext_, context_);
  }
  ~WglContext() {
    if (current_) library_.Find<BOOL(WINAPI*)(HDC, HGLRC)>("wglMakeCurrent")(nullptr, nullptr);
    if (context_ != nullptr) library_.Find<BOOL(WINAPI*)(HGLRC)>("wglDeleteContext")(context_);
    if (deviceContext_ != nullptr) ReleaseDC(window_, deviceContext_);
    if (window_ != nullptr) DestroyWindow(window_);
    UnregisterClassW(kClass, GetModuleHandleW(nullptr));
  }
  WglContext(const WglContext&) = delete;
  WglContext& operator=(const WglContext&) = delete;

  std::optional<std::string> Renderer() const {
    const auto getString = library_.Find<const unsigned char*(WINAPI*)(unsigned)>("glGetString");
    const unsigned char* text = current_ && getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (text == nullptr) return std::nullopt;
    return reinterpret_cast<const char*>(text);
  }

 private:
  static constexpr const wchar_t* kClass = L"zizezed-graphics-device";

  bool ChooseFormat() const {
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    format.iLayerType = PFD_MAIN_PLANE;
    const int chosen = ChoosePixelFormat(deviceContext_, &format);
    return chosen != 0 && SetPixelFormat(deviceContext_, chosen, &format);
  }

  SystemLibrary library_;
  HWND window_ = nullptr;
  HDC deviceContext_ = nullptr;
  HGLRC context_ = nullptr;
  bool current_ = false;
};

}  // namespace

// OpenGL first: a CPU rasteriser there is what Direct3D draws on too (Wine's Direct3D runs on the
// host's OpenGL), and then Direct3D and DXGI, which under Wine each set up their own OpenGL on
// that rasteriser, need not be asked (about a second of the start).
std::optional<AcceleratedDevice> AskAcceleratedDevice(const std::string&) {
  const std::optional<std::string> openGl = WglContext().Renderer();
  if (openGl && OpenGlDrawsOnTheCpu(*openGl))
    return AcceleratedDevice{.name = *openGl, .openGlRenderer = openGl};
  std::optional<AcceleratedDevice> device = Direct3dAdapter();
  if (!device) return std::nullopt;
  device->softwareAdapter = DxgiSaysSoftware();
  device->openGlRenderer = openGl;
  return device;
}

OperatingSystem ThisSystem() {
  return OperatingSystem::windows;
}

}  // namespace zz
