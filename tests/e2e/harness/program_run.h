// One run of the real zizezed binary: its standard output is caught and its end is awaited
// with a deadline, after which the run is stopped.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/harness/child_process.h"
#include "e2e/harness/temp_file.h"

namespace zz::e2e {

// How the program is started beyond its display.
struct ProgramStart {
  std::vector<std::string> arguments = {};  // after the program's path
  std::vector<int> closed = {};             // standard descriptors it starts without
  bool coreFile = true;                     // false for a crash made on purpose
  // Changes to its environment beyond the display, made last, so they may set what is otherwise
  // removed: a value sets the variable, none removes it.
  Environment environment = {};
};

class ProgramRun {
 public:
  // Starts the program with DISPLAY set to `display`, or unset when there is none. Variables
  // that would steer SDL elsewhere (another video driver, Wayland) are removed.
  ProgramRun(const std::string& programPath, const std::optional<std::string>& display,
             const ProgramStart& start = {});

  pid_t pid() const { return process_.pid(); }
  bool Running() { return process_.Running(); }
  // Returns whether the program ended before the deadline.
  bool WaitForEnd(std::chrono::milliseconds deadline) { return process_.WaitForEnd(deadline); }
  std::optional<int> exitStatus() const;
  int endingSignal() const { return process_.endingSignal(); }
  // What the program wrote, its lines ended by a newline alone: a Windows program's standard
  // streams are text, whose lines end in CR LF there.
  std::string StandardOutput() const { return AsLines(output_.Contents()); }
  std::string StandardError() const;

 private:
  static std::string AsLines(std::string text);
  // Where Wine's report of its own X error at the process's end starts in standard error; none
  // when there is none (or the program is not run under Wine).
  std::optional<std::size_t> WineTeardownError() const;

  TempFile output_;
  TempFile errors_;
  ChildProcess process_;
};

// For runs that load a GL or EGL driver: the driver is unloaded before the sanitizers' leak check
// at exit, and what it keeps cannot be told from the program's own (which the runs on the software
// renderer check).
constexpr std::pair<const char*, const char*> kNoLeakCheck{"LSAN_OPTIONS", "detect_leaks=0"};

ChildOptions ProgramOptions(const std::string& programPath, const std::optional<std::string>& display,
                            int standardOutput, const Environment& environment = {});

}  // namespace zz::e2e
