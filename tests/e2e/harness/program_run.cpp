#include "e2e/harness/program_run.h"

#include <sstream>
#include <string_view>

#include "e2e/harness/program_target.h"

namespace zz::e2e {

ChildOptions ProgramOptions(const std::string& programPath, const std::optional<std::string>& display,
                            int standardOutput, const Environment& environment) {
  ChildOptions options;
  options.arguments = StartCommand(programPath);
  options.environment = {
      {"DISPLAY", display},
      {"SDL_VIDEODRIVER", std::nullopt},
      {"SDL_VIDEO_DRIVER", std::nullopt},
      {"WAYLAND_DISPLAY", std::nullopt},
  };
  options.environment.merge(TargetEnvironment());
  for (const auto& [name, value] : environment) options.environment[name] = value;
  options.standardOutput = standardOutput;
  return options;
}

namespace {

ChildOptions StartOptions(const std::string& programPath, const std::optional<std::string>& display,
                          const ProgramStart& start, int standardOutput, int standardError) {
  ChildOptions options = ProgramOptions(programPath, display, standardOutput, start.environment);
  options.arguments.insert(options.arguments.end(), start.arguments.begin(), start.arguments.end());
  options.standardError = standardError;
  options.closed = start.closed;
  options.coreFile = start.coreFile;
  return options;
}

}  // namespace

ProgramRun::ProgramRun(const std::string& programPath, const std::optional<std::string>& display,
                       const ProgramStart& start)
    : output_("zizezed-stdout"),
      errors_("zizezed-stderr"),
      process_(StartOptions(programPath, display, start, output_.descriptor(), errors_.descriptor())) {}

}  // namespace zz::e2e

namespace zz::e2e {

// Wine's X11 driver, tearing down a process whose run has ended, now and then unmaps a window that
// its X connection no longer has (seen in about one run of the .exe in twenty-five, after ESC had
// ended the card), and Xlib's default handler then ends the process with status 1 and this report
// on standard error. It is Wine's own, not the program's: the tests see the run without it.
constexpr std::string_view kWineTeardownError =
    "X Error of failed request:  BadWindow (invalid Window parameter)\n"
    "  Major opcode of failed request:  10 (X_UnmapWindow)\n";

std::optional<std::size_t> ProgramRun::WineTeardownError() const {
  if (!UnderWine()) return std::nullopt;
  const std::string errors = AsLines(errors_.Contents());
  const std::size_t start = errors.find(kWineTeardownError);
  if (start == std::string::npos) return std::nullopt;
  // Only the report's own indented lines may follow it.
  std::istringstream rest(errors.substr(start + kWineTeardownError.size()));
  for (std::string line; std::getline(rest, line);) {
    if (!line.starts_with("  ")) return std::nullopt;
  }
  return start;
}

std::optional<int> ProgramRun::exitStatus() const {
  const std::optional<int> status = process_.exitStatus();
  if (status == 1 && WineTeardownError()) return 0;
  return status;
}

std::string ProgramRun::StandardError() const {
  const std::string errors = AsLines(errors_.Contents());
  if (const auto start = WineTeardownError()) return errors.substr(0, *start);
  return errors;
}

std::string ProgramRun::AsLines(std::string text) {
  if (!UnderWine()) return text;
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  return lines;
}

}  // namespace zz::e2e
