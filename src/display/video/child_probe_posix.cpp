#include <SDL.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "display/video/child_probe.h"
#include "display/video/device_answer.h"
#include "display/video/renderer_probe.h"
#include "display/video/video_drivers.h"
#include "process/standard_output.h"
#include "process/whole_write.h"

// Xlib last: its macros (None, Status, Bool) would clash with what comes after it.
#include <X11/Xlib.h>

namespace zz {
namespace {

constexpr const char* kAnswered = "answered\n";

// Whole lines, each ended by a newline.
void Tell(int writing, const std::string& line) {
  if (!WriteWhole(writing, line)) _exit(0);  // the parent stopped listening
}

// The child neither stops nor crashes as the program does: a request to stop or a crash simply
// ends it, with no line and no display of its own to give back.
void TakeDefaultSignalActions() {
  for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The connection SDL's X11 video makes first: it waits for the server's answer to the
// connection's opening, with no end of its own. A server that is not there fails at once.
void WaitForXServer() {
  const char* drivers = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!NamesVideoDriver(drivers != nullptr ? drivers : "", "x11")) return;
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
  const std::optional<std::string> line = ReadLine(Deadline(clock, boundMs));
  // A child that ended without a word tells nothing about the server.
  return (line && *line + "\n" == kAnswered) || childEnded_;
}

bool ChildProbe::ReadMore(const Deadline& deadline) {
  while (true) {
    pollfd pipe{reading_, POLLIN, 0};
    // A deadline already passed still takes what is there.
    const int ready = poll(&pipe, 1, deadline.left());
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

int AnswerDeviceQuestion() {
  SDL_SetMainReady();
  KeepOffTheDesktop();
  const std::optional<std::string> driver = DriverToAskAbout(ReportBeforeVideo());
  std::optional<AcceleratedDevice> device;
  if (driver && SDL_Init(SDL_INIT_VIDEO) == 0) {
    device = AskAcceleratedDevice(*driver);
    SDL_Quit();
  }
  return WriteStandardOutput(DeviceAnswer(device)) ? 0 : 1;
}

}  // namespace zz
