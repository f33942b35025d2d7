// The display asked, before SDL's video starts in this process, from a short-lived child of it:
// whether the display server answers at all, and what graphics device is behind the accelerated
// renderer. A server that took the connection and never answers holds up only the child, and so
// does a graphics driver that hangs or crashes there; and the driver that the device question
// loads (Mesa's, with LLVM: about 50 MB resident) ends with the child, so a program that then
// draws in software never holds it. Not on Windows, whose display needs no server and where the
// question is asked in the process itself.
#pragma once

#ifndef _WIN32

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/pacing/clock.h"

namespace zz {

class ChildProbe {
 public:
  // Starts the child; SDL's video must not have started in this process (the child is a copy of
  // it). `driver`: the accelerated render driver whose device is asked for (one of `drivers`,
  // SDL's render drivers); none asks only whether the server answers.
  ChildProbe(const std::optional<std::string>& driver, const std::vector<std::string>& drivers);
  // The child is ended, if it has not ended by itself, and reaped.
  ~ChildProbe();
  ChildProbe(const ChildProbe&) = delete;
  ChildProbe& operator=(const ChildProbe&) = delete;

  // Whether the display server answered within the bound. Also true when there is no server to
  // wait for (no X11 among SDL's video drivers, or no DISPLAY), or no child could be started or it
  // ended before it could tell: the start then goes on and meets what SDL meets.
  bool WaitForAnswer(Clock& clock, uint32_t boundMs);
  // The device's name, when the child told it within the bound; none when it cannot be made, the
  // child ended without telling (a crash in the driver) or did not tell in time.
  std::optional<std::string> WaitForDevice(Clock& clock, uint32_t boundMs);

 private:
  // Waits until `deadline`, a reading of the clock.
  std::optional<std::string> ReadLine(Clock& clock, uint32_t deadline);

  pid_t child_ = -1;
  int reading_ = -1;
  std::string unread_;
  bool childEnded_ = false;
};

}  // namespace zz

#endif
