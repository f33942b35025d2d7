/*
 * Tests ReportPreflight, which turns the display's answers, the face checks and the control's
 * setting into a text report and a status. TwoMonitors and AllFaces build a setup where everything
 * is present; the first test compares that report word for word. The case tables then change a
 * fresh copy of that setup and look for single lines by substring, so lines a case does not name
 * may change freely. A status of 1 goes with a "Not ready" line naming what is missing. Warnings
 * alone leave the status at 0.
 */
#include "screen/preflight_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zz {
namespace {

// The operator's screen and the mixer's input, the card on the mixer's.
DisplayPreflight TwoMonitors() {
  DisplayPreflight display;
  // Each monitor is given as index, name, x, y, width, height and whether it is primary, which the
  // report prints as "1920x1080 at 0,0, primary" and "1280x720 at 1920,0".
  display.monitors = {{0, "HDMI-1", 0, 0, 1920, 1080, true}, {1, "DP-2", 1920, 0, 1280, 720, false}};
  // monitorNamed holds what ZIZEZED_DISPLAY said and chosenMonitor the index it came to; the cases
  // reset one or both to model the variable unset or naming nothing.
  display.monitorNamed = "1";
  display.chosenMonitor = 1;
  // The driver and renderer reasons are printed verbatim in parentheses after their names.
  display.videoDriver = "x11";
  display.videoDriverReason = "the first that starts of x11,wayland,kmsdrm";
  display.renderer = "opengl";
  display.rendererReason = "the opengl renderer draws on a graphics card: \"Radeon\"";
  return display;
}

std::vector<FaceCheck> AllFaces() {
  std::vector<FaceCheck> faces;
  // Every face is given as its Windows path, the path it resolved to and whether it opens; the
  // report prints the file name, then the resolved path.
  for (const char* name : {"arial", "ariblk", "cour", "courbd", "times", "timesbd"})
    faces.push_back({std::string("C:\\WINDOWS\\Fonts\\") + name + ".ttf",
                     std::string("/fonts/") + name + ".ttf", FaceFile::opens});
  return faces;
}

TEST(PreflightReport, SaysWhatTheCardWouldHaveAndIsReadyWhenAllIsThere) {
  // ControlOff gives the "Control: off" line, and with no key monitor and no range told the report
  // says "none" and "not told by its driver".
  const PreflightReport report = ReportPreflight(TwoMonitors(), AllFaces(), ControlOff{});
  EXPECT_EQ(report.text,
            "Monitors, as ZIZEZED_DISPLAY numbers them:\n"
            "  0: \"HDMI-1\", 1920x1080 at 0,0, primary\n"
            "  1: \"DP-2\", 1280x720 at 1920,0\n"
            "Chosen monitor: 1 (ZIZEZED_DISPLAY=\"1\")\n"
            "Key monitor: none (ZIZEZED_KEY_DISPLAY is not set)\n"
            "Range of monitor 1 (DP-2): not told by its driver\n"
            "Video driver: x11 (the first that starts of x11,wayland,kmsdrm)\n"
            "Renderer: opengl (the opengl renderer draws on a graphics card: \"Radeon\")\n"
            "Faces:\n"
            "  arial.ttf: /fonts/arial.ttf\n"
            "  ariblk.ttf: /fonts/ariblk.ttf\n"
            "  cour.ttf: /fonts/cour.ttf\n"
            "  courbd.ttf: /fonts/courbd.ttf\n"
            "  times.ttf: /fonts/times.ttf\n"
            "  timesbd.ttf: /fonts/timesbd.ttf\n"
            "Control: off (ZIZEZED_CONTROL is not set)\n"
            "Ready: all six faces and the chosen monitor are there.\n");
  // Status 0 goes with the "Ready" line: all six faces and the chosen monitor are there.
  EXPECT_EQ(report.status, 0);
}

// Each case changes the display's answers or the faces, and names lines the report must hold.
TEST(PreflightReport, AnythingMissingIsNamedAndMakesTheStatusOne) {
  struct Case {
    const char* what;
    // A captureless lambda converts to this function pointer, so the cases can be listed as plain
    // aggregates.
    void (*change)(DisplayPreflight&, std::vector<FaceCheck>&);
    std::vector<std::string> lines;
    int status;
  };
  const Case cases[] = {
      {"unset ZIZEZED_DISPLAY takes the first monitor",
       [](DisplayPreflight& d, std::vector<FaceCheck>&) {
         // With the variable unset, the first monitor is taken and the report stays ready.
         d.monitorNamed.reset();
         d.chosenMonitor = 0;
       },
       {"Chosen monitor: 0 (ZIZEZED_DISPLAY is not set)\n"},
       0},
      {"a monitor ZIZEZED_DISPLAY names that is not there",
       [](DisplayPreflight& d, std::vector<FaceCheck>&) {
         d.monitorNamed = "7";
         // "7" names no monitor, so the line counts the desktop's 2 monitors and says they are
         // numbered from 0.
         d.chosenMonitor.reset();
       },
       {"Chosen monitor: none: ZIZEZED_DISPLAY=\"7\" names no monitor of this desktop, which has 2 (numbered "
        "from 0)\n",
        "Not ready: the chosen monitor is missing.\n"},
       1},
      {"a desktop without monitors",
       [](DisplayPreflight& d, std::vector<FaceCheck>&) {
         // With no monitors, the header line is followed directly by the chosen-monitor line.
         d.monitors.clear();
         d.monitorNamed.reset();
         d.chosenMonitor.reset();
       },
       {"Monitors, as ZIZEZED_DISPLAY numbers them:\nChosen monitor: none (ZIZEZED_DISPLAY is not set): this "
        "desktop has no monitor\n"},
       1},
      {"a face that resolves to nothing",
       [](DisplayPreflight&, std::vector<FaceCheck>& f) {
         // f[5] is timesbd. Its resolved path is emptied, yet the line still names timesbd.ttf and
         // says the built-in font is used instead.
         f[5] = {f[5].windowsPath, "", FaceFile::missing};
       },
       {"  timesbd.ttf: missing, drawn in the built-in font\n", "Not ready: a face is missing.\n"},
       1},
      {"a face whose file is no face",
       [](DisplayPreflight&, std::vector<FaceCheck>& f) { f[0].state = FaceFile::noFace; },
       {"  arial.ttf: \"/fonts/arial.ttf\" is no face it can read, drawn in the built-in font\n",
        "Not ready: a face is missing.\n"},
       1},
      {"several faces and the monitor",
       [](DisplayPreflight& d, std::vector<FaceCheck>& f) {
         d.chosenMonitor.reset();
         // Several missing things are joined into one "Not ready" sentence with semicolons, and
         // the faces are counted: "6 faces are missing".
         for (FaceCheck& face : f) face = {face.windowsPath, "", FaceFile::missing};
       },
       {"Not ready: the chosen monitor is missing; 6 faces are missing.\n"},
       1},
      {"no display: the faces are still told",
       [](DisplayPreflight& d, std::vector<FaceCheck>&) {
         // The display's answers are cleared, so the monitor lines give way to one "Display: none"
         // line, while the faces are still listed.
         d = DisplayPreflight();
         d.unreachable = kNoDisplay;
       },
       {"Display: none can be reached (NODISPLAY; the reason is on standard error)\nFaces:\n",
        "  cour.ttf: /fonts/cour.ttf\n", "Not ready: no display can be reached.\n"},
       1},
      {"a key on the operator's screen, both outputs at full range",
       [](DisplayPreflight& d, std::vector<FaceCheck>&) {
         d.keyMonitorNamed = "0";
         // The key monitor is given the card monitor's size, 1280x720, and both outputs are at
         // Full range, so no warning appears and the ready line includes the key monitor.
         d.chosenKeyMonitor = 0;
         d.monitors[0].width = 1280;
         d.monitors[0].height = 720;
         d.cardRange = OutputRange{"DP-2", "Full"};
         d.keyRange = OutputRange{"HDMI-1", "Full"};
       },
       {"Key monitor: 0 (ZIZEZED_KEY_DISPLAY=\"0\")\nRange of monitor 1 (DP-2): full\n"
        "Range of monitor 0 (HDMI-1): full\nVideo driver:",
        "Ready: all six faces, the chosen monitor and the key monitor are there.\n"},
       0},
      {"a key output at limited range, on a monitor of another size: warnings, still ready",
       [](DisplayPreflight& d, std::vector<FaceCheck>&) {
         d.keyMonitorNamed = "0";
         d.chosenKeyMonitor = 0;
         // Monitor 0 keeps its 1920x1080 against the card's 1280x720, and its range is limited,
         // which gives two warnings but still status 0. "Automatic" is printed as "automatic" and
         // "Limited 16:235" as "limited (16-235)".
         d.keyRange = OutputRange{"HDMI-1", "Limited 16:235"};
         d.cardRange = OutputRange{"DP-2", "Automatic"};
       },
       {"Range of monitor 1 (DP-2): automatic\n", "Range of monitor 0 (HDMI-1): limited (16-235)\n",
        "Warning: the key's output HDMI-1 is not at full range: its white is not opaque and its black is a "
        "veil; set it with: xrandr --output HDMI-1 --set \"Broadcast RGB\" \"Full\"\n",
        "Warning: the key's monitor is 1920x1080 and the card's 1280x720: give both outputs the same mode, "
        "or "
        "the mixer keys a card its key does not match\n",
        "Ready: all six faces, the chosen monitor and the key monitor are there.\n"},
       0},
      {"a key ZIZEZED_KEY_DISPLAY names that cannot be had",
       [](DisplayPreflight& d, std::vector<FaceCheck>&) {
         d.keyMonitorNamed = "1";
         // The refusal text is printed after "Key monitor: none: ", and a key that is refused
         // makes the report not ready.
         d.keyRefusal =
             "ZIZEZED_KEY_DISPLAY=\"1\" names the card's own monitor: the key needs a monitor of its own";
       },
       {"Key monitor: none: ZIZEZED_KEY_DISPLAY=\"1\" names the card's own monitor: the key needs a monitor "
        "of "
        "its own\n",
        "Not ready: the key monitor is missing.\n"},
       1},
      {"a monitor without a name, and one with a strange one",
       [](DisplayPreflight& d, std::vector<FaceCheck>&) {
         // An empty name prints as "(no name)", and a newline inside a name is written as \x0A
         // within the quotes.
         d.monitors[0].name = "";
         d.monitors[1].name = "DP\n2";
       },
       {"  0: (no name), 1920x1080 at 0,0, primary\n", "  1: \"DP\\x0A2\", 1280x720 at 1920,0\n"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh setup, so no case's changes reach the next.
    DisplayPreflight display = TwoMonitors();
    std::vector<FaceCheck> faces = AllFaces();
    c.change(display, faces);
    const PreflightReport report = ReportPreflight(display, faces, ControlOff{});
    for (const std::string& line : c.lines)
      EXPECT_NE(report.text.find(line), std::string::npos) << report.text;
    EXPECT_EQ(report.status, c.status) << report.text;
  }
}

// Where the control listens comes from the variables as the card reads them; variables the card
// would refuse stop it from starting, so the preflight is not ready either.
TEST(PreflightReport, SaysWhereTheControlListensAndARefusedOneIsNotReady) {
  const struct {
    const char* control;
    const char* token;
    const char* line;
    int status;
  } cases[] = {
      {"", "", "Control: off (ZIZEZED_CONTROL is not set)\n", 0},
      {"8600", "", "Control: listens on 127.0.0.1 and [::1] port 8600\n", 0},
      {"0.0.0.0:8600", "0123456789abcdef", "Control: listens on 0.0.0.0 port 8600, with a token\n", 0},
      {"0.0.0.0:8600", "",
       "Control: refused: ZIZEZED_CONTROL=0.0.0.0:8600: listening beyond the loopback needs "
       "ZIZEZED_CONTROL_TOKEN (at least 16 characters)\n",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    const PreflightReport report =
        ReportPreflight(TwoMonitors(), AllFaces(), ReadControlAddress(c.control, c.token));
    EXPECT_NE(report.text.find(c.line), std::string::npos) << report.text;
    EXPECT_EQ(report.status, c.status) << report.text;
    // A refused control adds its own "Not ready" line beside the status of 1.
    if (c.status != 0) {
      EXPECT_NE(report.text.find("Not ready: the control's variables are refused.\n"), std::string::npos)
          << report.text;
    }
  }
}

}  // namespace
}  // namespace zz
