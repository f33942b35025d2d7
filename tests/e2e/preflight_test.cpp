// zizezed --check before a show: the monitors as ZIZEZED_DISPLAY numbers them and the one it
// chooses, the faces' files, the video driver and renderer; nothing shown, and status 0 only when
// the chosen monitor and all six faces are there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/harness/private_faces.h"
#include "e2e/harness/program_run.h"
#include "e2e/harness/program_test.h"
#include "e2e/harness/two_monitors.h"

namespace zz::e2e {
namespace {

void ExpectLines(const std::string& output, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    EXPECT_NE(output.find(line), std::string::npos) << line << " in:\n" << output;
}

// The operator's screen at the left, the primary; the mixer's input to its right, chosen.
class PreflightOnTwoMonitors : public TwoMonitors {
 protected:
  SessionOptions Options() const override {
    SessionOptions options = TwoMonitors::Options();
    options.program.arguments = {"--check"};
    return options;
  }
};

TEST_F(PreflightOnTwoMonitors, ListsBothByNameSizeAndPlaceAndChoosesTheNamedOne) {
  ASSERT_TRUE(program().WaitForEnd(kStartDeadline)) << "still running";
  EXPECT_EQ(program().exitStatus(), 0) << "signal " << program().endingSignal();
  ExpectLines(program().StandardOutput(), {"Monitors, as ZIZEZED_DISPLAY numbers them:\n"
                                           "  0: \"DUMMY0\", 1024x768 at 0,0, primary\n"
                                           "  1: \"DUMMY1\", 800x600 at 1024,0\n"
                                           "Chosen monitor: 1 (ZIZEZED_DISPLAY=\"1\")\n",
                                           "Video driver: x11 (the first that starts of x11", "\nRenderer: ",
                                           "Ready: all six faces and the chosen monitor are there.\n"});
  EXPECT_EQ(program().StandardError(), "");
  EXPECT_EQ(ChangedOutside(desktop_, session().Capture(), Rect{0, 0, 0, 0}), 0) << "something was shown";
}

// Every face but Times New Roman Bold.
class PreflightWithAFaceMissing : public ProgramTest {
 protected:
  SessionOptions Options() const override {
    return {.program = {.arguments = {"--check"}, .environment = faces_.environment()}};
  }

  PrivateFaces faces_{"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationMono-Regular.ttf",
                      "LiberationMono-Bold.ttf", "LiberationSerif-Regular.ttf"};
};

TEST_F(PreflightWithAFaceMissing, NamesItAndEndsWithStatusOne) {
  ASSERT_TRUE(program().WaitForEnd(kStartDeadline)) << "still running";
  EXPECT_EQ(program().exitStatus(), 1) << "signal " << program().endingSignal();
  ExpectLines(program().StandardOutput(),
              {"  times.ttf: " + faces_.Face("LiberationSerif-Regular.ttf") + "\n",
               "  timesbd.ttf: missing, drawn in the built-in font\n",
               "Chosen monitor: 0 (ZIZEZED_DISPLAY is not set)\n", "Not ready: a face is missing.\n"});
  EXPECT_EQ(program().StandardError(), "");
}

// Neither X11 nor Wayland: the faces are still told, with no failure line.
TEST(PreflightWithoutDisplay, SaysSoAndEndsWithStatusOne) {
  ProgramRun run(ProgramPath(), std::nullopt,
                 {.arguments = {"--check"}, .environment = {{"XDG_RUNTIME_DIR", std::nullopt}}});
  ASSERT_TRUE(run.WaitForEnd(kStartDeadline)) << "still running";
  EXPECT_EQ(run.exitStatus(), 1) << "signal " << run.endingSignal();
  const std::string output = run.StandardOutput();
  ExpectLines(output, {"Display: none can be reached (NODISPLAY",
                       "\nFaces:\n  arial.ttf: ", "Not ready: no display can be reached.\n"});
  EXPECT_EQ(output.find("DXERROR"), std::string::npos) << output;
  EXPECT_EQ(run.StandardError().rfind("zizezed: no display", 0), 0u) << run.StandardError();
}

}  // namespace
}  // namespace zz::e2e
