#include "e2e/harness/program_target.h"

#include <cstdlib>
#include <filesystem>

namespace zz::e2e {

namespace {

constexpr const char* kWineLoader = "/usr/bin/wine";

}  // namespace

std::optional<std::string> WindowsProgram() {
  const char* program = std::getenv("ZZ_WINE_PROGRAM");
  if (program == nullptr || *program == '\0') return std::nullopt;
  return program;
}

bool UnderWine() {
  return WindowsProgram().has_value();
}

std::vector<std::string> StartCommand(const std::string& programPath) {
  if (UnderWine()) return {kWineLoader, programPath};
  return {programPath};
}

Environment TargetEnvironment() {
  const auto program = WindowsProgram();
  if (!program) return {};
  const std::string prefix = (std::filesystem::path(*program).parent_path() / "wine-prefix").string();
  // Wine's own messages off, so that the program's two streams are its own; no Mono or Gecko
  // prompts and no desktop menu entries, as the prefix was made.
  return {{"WINEPREFIX", prefix},
          {"WINEARCH", "win64"},
          {"WINEDEBUG", "-all"},
          {"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"}};
}

}  // namespace zz::e2e
