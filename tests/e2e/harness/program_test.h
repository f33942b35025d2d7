// The fixture of the end-to-end tests: each test gets its own private X server with the real
// program started on it. A suite says only what differs: another server, screen, start or
// environment (`Options`), or a desktop set up before the program starts (`PrepareDesktop`). A
// failed test leaves the last screen it saw as a PNG for a person.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/harness/program_session.h"
#include "e2e/harness/title_screens.h"

namespace zz::e2e {

// Where the screen a failed test saw is saved, below the test's working directory.
constexpr const char* kFailureFolder = "e2e-failures";

// The program the tests run: the Windows .exe when the tests run it under Wine (program_target.h);
// else $ZZ_PROGRAM when set (the package's check runs them against the
// unpacked binary), the one of this build tree otherwise.
std::string ProgramPath();

// The ink of each part of a screen, for failure messages.
std::string Describe(const std::optional<ScreenImage>& screen);

// The program ends by itself at once, with status 0 and nothing written to either stream.
void ExpectEndsQuietly(ProgramSession& session);
// The operator presses the key that ends the program (ESC on the card): it ends quietly.
void EndWith(ProgramSession& session, std::string_view key);

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // How SetUp makes the session; a suite that needs another server, screen or start says so here.
  virtual SessionOptions Options() const { return {}; }
  // Called before the program starts, with the server up: a suite that needs the desktop set up
  // first (its size, its monitors, a window manager) does it here.
  virtual void PrepareDesktop() {}
  void TearDown() override;

  // For a test that needs a session of its own; replaces the one SetUp made.
  void Restart(const SessionOptions& options);

  ProgramSession& session() { return *session_; }
  XClient& keys() { return session_->keys(); }
  ProgramRun& program() { return session_->program(); }
  const std::string& display() const { return session_->server().display(); }
  // What the last wait saw, for the message of a failed check.
  std::string Seen() const { return Describe(session_->lastScreen()); }

  // Starts the window manager (none for an empty command) and waits until it takes on new
  // windows: a card mapped before that is taken on later, as an ordinary window with a frame.
  void StartWindowManager(const std::vector<std::string>& command);

  void ExpectEndsQuietly() { e2e::ExpectEndsQuietly(*session_); }
  void EndWithEscape() { EndWith(*session_, "Escape"); }

 private:
  void StartSession(const SessionOptions& options);
  void DescribeRunningProgram();

  std::unique_ptr<ProgramSession> session_;
};

}  // namespace zz::e2e
