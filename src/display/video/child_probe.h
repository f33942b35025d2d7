// The display asked from a short-lived child of the program, while the program goes on starting:
// whether the display server answers at all, and what graphics device is behind the accelerated
// renderer. A server that took the connection and never answers holds up only the child, and so
// does a graphics driver that hangs or crashes there; and the driver that the device question
// loads (Mesa's, with LLVM: about 50 MB resident; Direct3D's and OpenGL's on Windows) ends with
// the child, so a program that then draws in software never holds it. On Linux the child is a
// fork of the program; on Windows, which cannot fork and whose display needs no server to wait
// for, it is the program started again with the device question's argument (device_answer.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/pacing/clock.h"
#include "display/pacing/deadline.h"
#include "display/video/renderer_choice.h"

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace zz {

class ChildProbe {
 public:
  // Starts the child; on Linux, SDL's video must not have started in this process (the fork
  // would copy its connection). `driver`: the accelerated render driver whose device is asked
  // for; none asks only whether the server answers (on Windows: starts no child).
  explicit ChildProbe(const std::optional<std::string>& driver);
  // The child is ended, if it has not ended by itself, and reaped.
  ~ChildProbe();
  ChildProbe(const ChildProbe&) = delete;
  ChildProbe& operator=(const ChildProbe&) = delete;

#ifndef _WIN32
  // Whether the display server answered within the bound. Also true when there is no server to
  // wait for (no X11 among SDL's video drivers, or no DISPLAY), or no child could be
  // started or it ended before it could tell: the start then goes on and meets what SDL meets.
  bool WaitForAnswer(Clock& clock, uint32_t boundMs);
#endif
  // The device, when the child told it whole within the bound; none when it cannot be made, the
  // child could not start, ended without telling (a crash in the driver) or did not tell in time.
  std::optional<AcceleratedDevice> WaitForDevice(Clock& clock, uint32_t boundMs);
  // Reads what the child has told so far, without waiting: whether its word on the device is in,
  // told whole or never to come (it ended, or never started). WaitForDevice then gives it at once.
  bool DeviceAnswerIn(Clock& clock);

 private:
  // The next whole line, waiting until the deadline.
  std::optional<std::string> ReadLine(const Deadline& deadline);
  // Reads what the child has written by the deadline into `unread_`; false when it has ended
  // without more or the deadline passed. Each system's own (child_probe_posix.cpp,
  // child_probe_windows.cpp), as are the child's start and end.
  bool ReadMore(const Deadline& deadline);
  bool Started() const;

#ifdef _WIN32
  // HANDLEs: the child's process, the pipe's reading end, the job that ends the child with the
  // program.
  void* process_ = nullptr;
  void* reading_ = nullptr;
  void* job_ = nullptr;
#else
  pid_t child_ = -1;
  int reading_ = -1;
#endif
  std::string unread_;
  bool childEnded_ = false;
  std::vector<std::string> deviceLines_;  // the answer's lines read so far
  bool deviceTold_ = false;
  std::optional<AcceleratedDevice> device_;
};

// The child shows nothing, so it asks nothing of the desktop: SDL's video would otherwise hold
// the screen saver off over the session bus under the child's own bus name, which the desktop
// would see given up again when the child ends.
void KeepOffTheDesktop();

// What the program does when started as that child: asks the device as the card's start would,
// tells it on standard output (device_answer.h) and gives the exit status. Each system's own.
int AnswerDeviceQuestion();

}  // namespace zz
