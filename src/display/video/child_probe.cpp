/*
 * Reads the child's answer a line at a time from what each system's ReadMore gathers into unread_.
 * The device's lines pile up in deviceLines_ until the end line, are read once into device_, and
 * deviceTold_ then makes every later wait return it at once.
 */
#include "display/video/child_probe.h"

#include <SDL.h>

#include <vector>

#include "display/video/device_answer.h"

namespace zz {

void KeepOffTheDesktop() {
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

std::optional<AcceleratedDevice> ChildProbe::WaitForDevice(Clock& clock, uint32_t boundMs) {
  if (!Started()) return std::nullopt;
  const Deadline deadline(clock, boundMs);
  while (!deviceTold_) {
    const std::optional<std::string> line = ReadLine(deadline);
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
  // A zero bound takes only what is already there, so this never waits; the return value is read
  // from the state it leaves.
  WaitForDevice(clock, 0);
  return !Started() || deviceTold_ || childEnded_;
}

std::optional<std::string> ChildProbe::ReadLine(const Deadline& deadline) {
  while (true) {
    // A line already whole is given before any read, so a passed deadline still yields it; a part
    // line stays in unread_ for the next call.
    if (const std::size_t end = unread_.find('\n'); end != std::string::npos) {
      std::string line = unread_.substr(0, end);
      unread_.erase(0, end + 1);
      // Windows' standard output in text mode ends its lines with CR LF.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (!ReadMore(deadline)) return std::nullopt;
  }
}

}  // namespace zz
