#include "display/video/child_probe.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "display/video/device_answer.h"
#include "display/video/renderer_probe.h"

namespace zz {

void KeepOffTheDesktop() {
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

std::optional<AcceleratedDevice> ChildProbe::WaitForDevice(Clock& clock, uint32_t boundMs) {
  if (!Started()) return std::nullopt;
  const uint32_t deadline = clock.Milliseconds() + boundMs;
  while (!deviceTold_) {
    const std::optional<std::string> line = ReadLine(clock, deadline);
    if (!line) return std::nullopt;
    if (*line == kAnswerEnd) {
      device_ = ReadDeviceAnswer(deviceLines_);
      deviceTold_ = true;
    } else {
      deviceLines_.push_back(*line);
    }
  }
  return device_;
}

bool ChildProbe::DeviceAnswerIn(Clock& clock) {
  WaitForDevice(clock, 0);
  return !Started() || deviceTold_ || childEnded_;
}

std::optional<std::string> ChildProbe::ReadLine(Clock& clock, uint32_t deadline) {
  while (true) {
    if (const std::size_t end = unread_.find('\n'); end != std::string::npos) {
      std::string line = unread_.substr(0, end);
      unread_.erase(0, end + 1);
      // Windows' standard output in text mode ends its lines with CR LF.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (!ReadMore(clock, deadline)) return std::nullopt;
  }
}

int AnswerDeviceQuestion() {
  SDL_SetMainReady();
  KeepOffTheDesktop();
  const std::optional<std::string> driver = DriverToAskAbout(ReportBeforeVideo());
  std::optional<AcceleratedDevice> device;
#ifdef _WIN32
  // Windows is asked through its own interfaces, with no need of SDL's video.
  if (driver) device = AskAcceleratedDevice(*driver);
#else
  if (driver && SDL_Init(SDL_INIT_VIDEO) == 0) {
    device = AskAcceleratedDevice(*driver);
    SDL_Quit();
  }
#endif
  const std::string answer = DeviceAnswer(device);
  std::fputs(answer.c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace zz
