// zizezed --check before a show: the monitors as ZIZEZED_DISPLAY numbers them, the one it chooses
// and the key's, with the range of their outputs, the faces' files, the video driver and renderer;
// nothing shown, and status 0 only when the chosen monitor, the key's where one is asked for, and
// all six faces are there.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/harness/key_and_fill.h"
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

struct KeyCheck {
  const char* name;
  std::optional<std::string> key;  // ZIZEZED_KEY_DISPLAY; none unset
  std::vector<std::string> lines;
  int status;
};

std::ostream& operator<<(std::ostream& out, const KeyCheck& check) {
  return out << check.name;
}

// The operator's screen, the fill's and the key's monitors; the card on the middle one.
class PreflightOfTheKey : public KeyAndFill, public testing::WithParamInterface<KeyCheck> {
 protected:
  Environment ProgramEnvironment() const override {
    return {{"ZIZEZED_DISPLAY", "1"}, {"ZIZEZED_KEY_DISPLAY", GetParam().key}};
  }
  SessionOptions Options() const override {
    SessionOptions options = KeyAndFill::Options();
    options.program.arguments = {"--check"};
    return options;
  }
};

TEST_P(PreflightOfTheKey, NamesTheKeysMonitorAndTheRangeOfBothOutputs) {
  ASSERT_TRUE(program().WaitForEnd(kStartDeadline)) << "still running";
  EXPECT_EQ(program().exitStatus(), GetParam().status) << "signal " << program().endingSignal();
  const std::string output = program().StandardOutput();
  ExpectLines(output, GetParam().lines);
  // The dummy driver tells no range, so nothing is out of range.
  EXPECT_EQ(output.find("Warning:"), std::string::npos) << output;
  EXPECT_EQ(program().StandardError(), "");
  EXPECT_TRUE(session().Capture() == desktop_) << "something was shown";
}

const std::string kChosen = "\nChosen monitor: 1 (ZIZEZED_DISPLAY=\"1\")\n";
const std::string kFillRange = "\nRange of monitor 1 (DUMMY1): not told by its driver\n";

INSTANTIATE_TEST_SUITE_P(
    Keys, PreflightOfTheKey,
    testing::Values(
        KeyCheck{"on_its_own_monitor",
                 "2",
                 {kChosen + "Key monitor: 2 (ZIZEZED_KEY_DISPLAY=\"2\")\n", kFillRange,
                  "\nRange of monitor 2 (DUMMY2): not told by its driver\n"},
                 0},
        KeyCheck{"not_asked_for",
                 std::nullopt,
                 {kChosen + "Key monitor: none (ZIZEZED_KEY_DISPLAY is not set)\n"},
                 0},
        KeyCheck{
            "on_no_monitor",
            "7",
            {kChosen + "Key monitor: none: ZIZEZED_KEY_DISPLAY=\"7\" names no monitor of this desktop, which "
                       "has 3 (numbered from 0)\n"},
            1},
        KeyCheck{"on_the_cards_own",
                 "1",
                 {kChosen +
                  "Key monitor: none: ZIZEZED_KEY_DISPLAY=\"1\" names the card's own monitor: the key needs "
                  "a monitor of its own\n"},
                 1}),
    [](const testing::TestParamInfo<KeyCheck>& info) { return std::string(info.param.name); });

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
