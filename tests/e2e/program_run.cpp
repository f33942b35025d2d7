/*
 * Builds the options for starting the program under test as a child process, then starts it with
 * its standard output and error going to the descriptors of `output_` and `errors_`. Environment
 * is layered in three passes: the display defaults, then the caller's environment, then the
 * start's own, with a later entry replacing an earlier one of the same name.
 */
#include "e2e/program_run.h"

namespace zz::e2e {

ChildOptions ProgramOptions(const std::string& programPath, const std::optional<std::string>& display,
                            int standardOutput, const Environment& environment) {
  ChildOptions options;
  options.arguments = {programPath};
  options.environment = {
      {"DISPLAY", display},
      {"SDL_VIDEODRIVER", std::nullopt},
      {"SDL_VIDEO_DRIVER", std::nullopt},
      {"WAYLAND_DISPLAY", std::nullopt},
  };
  // Assigning through `operator[]` replaces a default, so a caller passing DISPLAY overrides the
  // `display` argument.
  for (const auto& [name, value] : environment) options.environment[name] = value;
  options.standardOutput = standardOutput;
  return options;
}

namespace {

ChildOptions StartOptions(const std::string& programPath, const std::optional<std::string>& display,
                          const ProgramStart& start, const Environment& environment, int standardOutput,
                          int standardError) {
  ChildOptions options = ProgramOptions(programPath, display, standardOutput, environment);
  options.standardError = standardError;
  options.closed = start.closed;
  options.coreFile = start.coreFile;
  // Applied after the caller's environment, so the start's value wins whenever both name the same
  // variable.
  for (const auto& [name, value] : start.environment) options.environment[name] = value;
  return options;
}

}  // namespace

// `output_` and `errors_` hand their descriptors to `process_`'s initializer, so they must already
// be constructed when it runs.
ProgramRun::ProgramRun(const std::string& programPath, const std::optional<std::string>& display,
                       const ProgramStart& start, const Environment& environment)
    : output_("zizezed-stdout"),
      errors_("zizezed-stderr"),
      process_(StartOptions(programPath, display, start, environment, output_.descriptor(),
                            errors_.descriptor())) {}

}  // namespace zz::e2e
