// What the run looks for on the screen read back: the card covers its monitor exactly, shows the
// card it was driven to, its key is the fill's matte, and nothing else is on air over it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e/harness/screen_image.h"
#include "show_run/card_model.h"

namespace zz::show {

using e2e::Rect;
using e2e::ScreenImage;

// Where the card's monitors are now; none while an output is off.
struct Monitors {
  std::optional<Rect> fill;
  std::optional<Rect> key;
};

struct CheckResult {
  std::string check;  // covers-monitor, driven-state, key-matte, nothing-else
  bool ok = false;
  std::string detail;  // why not, when not
};

// Every check that the monitors allow; a monitor that is off has nothing to check.
std::vector<CheckResult> CheckScreen(const ScreenImage& screen, const CardModel& card,
                                     const Monitors& monitors);
bool AllOk(const std::vector<CheckResult>& results);
// The first failure's words, or "".
std::string FirstFailure(const std::vector<CheckResult>& results);

}  // namespace zz::show
