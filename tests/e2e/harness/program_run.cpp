#include "e2e/harness/program_run.h"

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
