// The real program on a private X server of its own, with a keyboard and eyes on that screen.
// The session starts the server first and the program when asked, so that a test may set the
// desktop up in between (its size, its monitors, a window manager) as the machine of a show would
// be before the card is started.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/harness/child_process.h"
#include "e2e/harness/polling.h"
#include "e2e/harness/program_run.h"
#include "e2e/harness/temp_file.h"
#include "e2e/harness/title_screens.h"
#include "e2e/harness/weston_compositor.h"
#include "e2e/harness/x_client.h"
#include "e2e/harness/x_server.h"

namespace zz::e2e {

// Start-up includes the display's one-second timing test, slower still under the sanitizers.
constexpr std::chrono::milliseconds kStartDeadline{20000};

struct SessionOptions {
  XServerOptions server = {};
  // The program a Wayland client of Weston's desktop shell, whose output is a window on the X
  // screen: the screen read back is what Weston shows, and keys sent to it reach Weston's seat.
  bool onWeston = false;
  ProgramStart program = {};
};

class ProgramSession {
 public:
  // Starts the server (and Weston) and connects to it; throws when one does not come up.
  explicit ProgramSession(std::string programPath, const SessionOptions& options = {});

  // Starts the program on the desktop as it is now.
  void StartProgram();
  // A helper of the desktop (window manager, panel, terminal, screen saver), in a session of its
  // own on the X server, its output gathered in `HelperOutput()`; it is ended after the program.
  // The environment is the test's, with the display and the changes given.
  ChildProcess& StartDesktopHelper(const std::vector<std::string>& arguments,
                                   const Environment& environment = {});
  std::string HelperOutput() const { return helperOutput_.Contents(); }

  const XServer& server() const { return server_; }
  XClient& keys() { return client_; }
  bool programStarted() const { return program_ != nullptr; }
  ProgramRun& program() { return *program_; }

  ScreenImage Capture() { return client_.Capture(); }
  // Reads the screen until it satisfies the condition; returns that screen, or none at the
  // deadline or once a started program has ended (then `lastScreen()` shows what was there instead).
  std::optional<ScreenImage> WaitForScreen(const std::function<bool(const ScreenImage&)>& condition,
                                           std::chrono::milliseconds deadline = kDefaultDeadline);
  const std::optional<ScreenImage>& lastScreen() const { return lastScreen_; }

  // The splash (or what `shown` takes for it) is fully drawn and the program's window holds the
  // keyboard focus (under Wine: keys reach it): an operator sees where to press, and keys sent now
  // reach the program.
  std::optional<ScreenImage> WaitForSplash(
      const std::function<bool(const ScreenImage&)>& shown = SplashShown);
  // From the splash: SPACE, then the initial card.
  std::optional<ScreenImage> StartTitle();

 private:
  std::string programPath_;
  SessionOptions options_;
  XServer server_;
  XClient client_;
  std::unique_ptr<WestonCompositor> weston_;
  TempFile helperOutput_{"zizezed-desktop"};
  std::vector<std::unique_ptr<ChildProcess>> helpers_;
  std::unique_ptr<ProgramRun> program_;
  std::optional<ScreenImage> lastScreen_;
};

}  // namespace zz::e2e
