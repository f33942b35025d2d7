// Which build of the program the end-to-end tests run: the program of this build tree, or the
// Windows .exe under Wine, so that one list of cases checks both. The ctest registration chooses
// by the environment: ZZ_WINE_PROGRAM names the .exe of a Windows build folder, which holds the
// tests' own Wine prefix (wine-prefix/, made ready by tests/wine/wine_prefix.py: the Liberation
// stand-ins under the Windows font names, its wineserver kept running so that each run starts
// warm).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e/harness/child_process.h"

namespace zz::e2e {

// Whether the program run is the Windows .exe under Wine.
bool UnderWine();
// The .exe, when the program run is the Windows one.
std::optional<std::string> WindowsProgram();

// The command line that starts the program at `programPath`: its path alone, or Wine's loader
// and the .exe.
std::vector<std::string> StartCommand(const std::string& programPath);
// What the program's environment needs for its target: Wine's prefix and quiet, or nothing.
Environment TargetEnvironment();

}  // namespace zz::e2e
