#include "display/video/child_probe.h"

#ifndef _WIN32

#include <SDL.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "display/video/device_answer.h"
#include "display/video/renderer_probe.h"

// Xlib last: its macros (None, Status, Bool) would clash with what comes after it.
#include <X11/Xlib.h>

namespace zz {
namespace {

constexpr const char* kAnswered = "answered\n";

// Whole lines, each ended by a newline.
void Tell(int writing, const std::string& line) {
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t wrote = write(writing, line.data() + written, line.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) _exit(0);  // the parent stopped listening
    written += static_cast<std::size_t>(wrote);
  }
}

// The child neither stops nor crashes as the program does: a request to stop or a crash simply
// ends it, with no line and no display of its own to give back.
void TakeDefaultSignalActions() {
  for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

bool NamesX11(const char* drivers) {
  const std::string list = drivers != nullptr ? drivers : "";
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    if (SDL_strcasecmp(list.substr(start, end - start).c_str(), "x11") == 0) return true;
    start = end + 1;
  }
  return false;
}

// The connection SDL's X11 video makes first: it waits for the server's answer to the
// connection's opening, with no end of its own. A server that is not there fails at once.
void WaitForXServer() {
  if (!NamesX11(SDL_GetHint(SDL_HINT_VIDEODRIVER))) return;
  if (Display* display = XOpenDisplay(nullptr)) XCloseDisplay(display);
}

[[noreturn]] void RunChild(int writing, pid_t parent, const std::optional<std::string>& driver) {
  // Ends with the program, however the program ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(0);
  TakeDefaultSignalActions();
  WaitForXServer();
  Tell(writing, kAnswered);
  KeepOffTheDesktop();
  if (driver && SDL_Init(SDL_INIT_VIDEO) == 0) Tell(writing, DeviceAnswer(AskAcceleratedDevice(*driver)));
  // No exit handlers: they are the program's.
  _exit(0);
}

}  // namespace

ChildProbe::ChildProbe(const std::optional<std::string>& driver) {
  int ends[2];
  if (pipe(ends) != 0) return;
  const pid_t parent = getpid();
  child_ = fork();
  if (child_ == 0) {
    close(ends[0]);
    RunChild(ends[1], parent, driver);
  }
  close(ends[1]);
  if (child_ < 0) {
    close(ends[0]);
    return;
  }
  reading_ = ends[0];
}

ChildProbe::~ChildProbe() {
  if (reading_ >= 0) close(reading_);
  if (child_ <= 0) return;
  kill(child_, SIGKILL);
  while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

bool ChildProbe::Started() const {
  return reading_ >= 0;
}

bool ChildProbe::WaitForAnswer(Clock& clock, uint32_t boundMs) {
  if (!Started()) return true;
  const std::optional<std::string> line = ReadLine(clock, clock.Milliseconds() + boundMs);
  // A child that ended without a word tells nothing about the server.
  return (line && *line + "\n" == kAnswered) || childEnded_;
}

bool ChildProbe::ReadMore(Clock& clock, uint32_t deadline) {
  while (true) {
    const int32_t left = MillisecondsBetween(clock.Milliseconds(), deadline);
    pollfd pipe{reading_, POLLIN, 0};
    // A deadline already passed still takes what is there.
    const int ready = poll(&pipe, 1, std::max<int32_t>(left, 0));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char bytes[512];
    const ssize_t got = read(reading_, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      childEnded_ = true;  // without a whole line more
      return false;
    }
    unread_.append(bytes, static_cast<std::size_t>(got));
    return true;
  }
}

}  // namespace zz

#endif
