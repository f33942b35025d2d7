// Opening the display: the full-screen sequence, and the memory surface for tests and benchmarks.
#include "display/card_display.h"

#include "display/sdl_display.h"

namespace zz {

OrFailure<std::unique_ptr<CardDisplay>> CardDisplay::OpenFullScreen(const DisplayRequest& request,
                                                                    KeyboardLayer& keyboard, Clock& clock) {
  auto window = FullScreenWindow::Open(
      request.monitor, {request.width, request.height, request.bitsPerPixel, request.refreshRate});
  if (!window) return window.failure();
  auto windowEvents = std::make_unique<WindowEvents>((*window)->get());
  auto target = RenderTarget::ForWindow((*window)->get());
  if (target == nullptr) return kNoRenderer;
  auto display = std::make_unique<SdlDisplay>(keyboard, clock, std::move(target), std::move(*window),
                                              std::move(windowEvents));
  // Both buffers black before anything waits for the blank.
  display->ClearAndPresentWithoutVerticalBlank();
  display->ClearAndPresentWithoutVerticalBlank();
  display->RunTimingTest();
  display->HidePointer();
  display->TakeKeyboard();
  return std::unique_ptr<CardDisplay>(std::move(display));
}

std::unique_ptr<CardDisplay> CardDisplay::OpenOffscreen(int32_t width, int32_t height,
                                                        KeyboardLayer& keyboard, Clock& clock) {
  auto target = RenderTarget::ForSurface(width, height);
  if (target == nullptr) return nullptr;
  auto display = std::make_unique<SdlDisplay>(keyboard, clock, std::move(target));
  display->StartTimerPacing();
  return display;
}

}  // namespace zz
