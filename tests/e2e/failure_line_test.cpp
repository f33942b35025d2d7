// Without a display the program says so in one line on standard output, with the detail on
// standard error, and ends with status 1; a monitor the desktop does not have is named on
// standard error alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <sstream>
#include <string>

#include "e2e/harness/program_run.h"
#include "e2e/harness/program_target.h"
#include "e2e/harness/program_test.h"
#include "e2e/harness/x_client.h"
#include "e2e/harness/x_server.h"

namespace zz::e2e {
namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// A display number no server holds: neither its lock file nor its socket exists.
std::string UnservedDisplay() {
  for (int number = 517;; ++number) {
    const std::string n = std::to_string(number);
    if (!Exists("/tmp/.X" + n + "-lock") && !Exists("/tmp/.X11-unix/X" + n)) return ":" + n;
  }
}

// Runs the program to its end; expects exactly the failure line of the reason on standard output
// and only the program's own lines on standard error (no library talking about what it looked
// for). Returns standard error.
std::string ExpectFailureLine(const std::optional<std::string>& display, const std::string& reason,
                              const Environment& environment = {}) {
  ProgramRun run(ProgramPath(), display, {.environment = environment});
  EXPECT_TRUE(run.WaitForEnd(std::chrono::seconds(20))) << "still running";
  EXPECT_EQ(run.exitStatus(), 1) << "signal " << run.endingSignal();
  EXPECT_EQ(run.StandardOutput(), "DXERROR err=" + reason + "\n");
  const std::string errors = run.StandardError();
  EXPECT_FALSE(errors.empty()) << "no detail on standard error";
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("zizezed: ", 0), 0u) << "standard error: \"" << errors << "\"";
  return errors;
}

TEST(FailureLine, UnservedDisplaySaysNoDisplay) {
  const std::string display = UnservedDisplay();
  EXPECT_THROW(XClient{display}, std::runtime_error) << display << " is served after all";
  const std::string errors = ExpectFailureLine(display, "NODISPLAY");
  EXPECT_NE(errors.find(display), std::string::npos) << errors;
}

// Neither X11 nor Wayland: no driver without a screen stands in, and libwayland is not asked to
// look for a compositor it would complain about (no XDG_RUNTIME_DIR).
TEST(FailureLine, UnsetDisplaySaysNoDisplayAndNothingElse) {
  ExpectFailureLine(std::nullopt, "NODISPLAY", {{"XDG_RUNTIME_DIR", std::nullopt}});
  ExpectFailureLine(std::nullopt, "NODISPLAY", {{"XDG_RUNTIME_DIR", "/tmp"}});
}

// Echoed values are cut: one short line, with the length of what was cut.
TEST(FailureLine, ALongDisplayNameIsCutInItsMessage) {
  const std::string display = ":" + std::string(99999, '7');
  const std::string errors = ExpectFailureLine(display, "NODISPLAY");
  EXPECT_NE(errors.find("(DISPLAY=\":" + std::string(63, '7') + "\"... (100000 bytes))"), std::string::npos)
      << errors;
  EXPECT_LT(errors.size(), 400u) << errors;
}

TEST(FailureLine, AMonitorTheDesktopDoesNotHaveIsNamedOnStandardError) {
  const XServer server({.width = 640, .height = 480});
  struct Case {
    std::string named;
    std::string echoed;
  };
  // Windows holds a variable of at most 32,767 characters.
  const std::size_t longest = UnderWine() ? 30000 : 100000;
  const std::string cut = "\"" + std::string(64, '1') + "\"... (" + std::to_string(longest) + " bytes)";
  for (const Case& c : {Case{"1", "\"1\""}, Case{"-1", "\"-1\""}, Case{"mixer", "\"mixer\""},
                        Case{std::string(longest, '1'), cut}}) {
    SCOPED_TRACE(c.echoed);
    ProgramRun run(ProgramPath(), server.display(), {.environment = {{"ZIZEZED_DISPLAY", c.named}}});
    ASSERT_TRUE(run.WaitForEnd(std::chrono::seconds(20))) << "still running";
    EXPECT_EQ(run.exitStatus(), 1) << "signal " << run.endingSignal();
    EXPECT_EQ(run.StandardOutput(), "");
    EXPECT_EQ(run.StandardError(), "zizezed: ZIZEZED_DISPLAY=" + c.echoed +
                                       " names no monitor of this desktop, which has 1 (numbered from 0)\n");
  }
}

}  // namespace
}  // namespace zz::e2e
