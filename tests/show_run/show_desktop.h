// The desktop of a show, as a studio's playout machine has it: Xorg's dummy driver with the card's
// fill and key on two outputs side by side, a session bus, openbox with picom as its compositor,
// xscreensaver at its shortest timeout and dunst for notifications; and the changes a show's
// desktop goes through, made as an operator or the system would make them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "e2e/harness/child_process.h"
#include "e2e/harness/program_session.h"
#include "e2e/harness/temp_file.h"
#include "show_run/screen_checks.h"

namespace zz::show {

class ShowDesktop {
 public:
  // Starts the server, places the outputs and starts every helper; the program is started apart.
  ShowDesktop(const std::string& programPath, uint16_t controlPort, const std::string& folder);
  ~ShowDesktop();

  e2e::ProgramSession& session() { return *session_; }
  e2e::XClient& keys() { return session_->keys(); }
  const std::string& display() const { return session_->server().display(); }
  // The program's start, with its monitors and its control.
  e2e::ProgramStart ProgramStartOptions() const;
  Monitors monitors() const { return monitors_; }

  std::string Xrandr(std::vector<std::string> arguments);
  void FillOutputOff();
  void FillOutputOn();
  void KeyOutputOff();
  void KeyOutputOn();
  // The fill's mode: 1024x768, 800x600, or 1024x768 at 59.94 Hz; the key's follows the same mode
  // as a studio would set both outputs.
  void FillMode(const std::string& mode);

  // The window manager ended and a new one started; returns whether it came up.
  bool RestartWindowManager();
  void StopCompositor();
  bool StartCompositor();
  void Notify(const std::string& summary, const std::string& body);
  // The saver's word on the screen: "... non-blanked since ..." or "... blanked since ...".
  std::string SaverState();
  std::string HelperOutput() const { return session_->HelperOutput(); }

  static constexpr const char* kMode5994 = "1024x768_59.94";
  static constexpr int kSaverTimeoutSeconds = 5;

 private:
  void StartBus();
  bool StartWindowManager();

  std::string folder_;
  uint16_t port_;
  std::unique_ptr<e2e::ChildProcess> bus_;
  std::string busAddress_;
  e2e::TempFolder saverHome_{"zizezed-show-saver"};
  std::unique_ptr<e2e::ProgramSession> session_;
  e2e::ChildProcess* windowManager_ = nullptr;
  e2e::ChildProcess* compositor_ = nullptr;
  Monitors monitors_;
  std::string fillMode_ = "1024x768";
};

}  // namespace zz::show
