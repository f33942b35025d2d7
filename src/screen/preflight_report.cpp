/*
 * Builds the operator's preflight text and exit status from what the display, the font faces and
 * the control address report. DisplayLines lists the monitors, the chosen and key monitors with
 * their ranges and size warnings, the video driver and the renderer. ReportPreflight then adds one
 * line per face and the control line, counting missing faces and a refused control. Verdict ends
 * the text with ready or every obstacle. CheckBeforeShow gathers the real inputs; ReportPreflight
 * takes them as arguments, so it only formats them.
 */
#include "screen/preflight_report.h"

#include <string_view>
#include <variant>

#include "screen/card_control.h"
#include "title/title_state.h"

namespace zz {

namespace {

// Cuts after the last slash or backslash. For example, "C:\\Fonts\\arial.ttf" gives "arial.ttf",
// and a path with neither is returned whole.
std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Gives one indented line per monitor, for example "  1: HDMI-1, 1920x1080 at 1920,0, primary". A
// monitor with no name reads "(no name)".
std::string MonitorLine(const MonitorListing& monitor) {
  std::string line = "  " + std::to_string(monitor.number) + ": ";
  line += monitor.name.empty() ? "(no name)" : Echoed(monitor.name);
  line += ", " + std::to_string(monitor.width) + "x" + std::to_string(monitor.height) + " at " +
          std::to_string(monitor.x) + "," + std::to_string(monitor.y);
  return line + (monitor.primary ? ", primary\n" : "\n");
}

// Three cases: a monitor was chosen; the desktop has no monitors at all; or the variable names a
// number this desktop lacks. In that last case the monitor count is given, since numbering starts
// at 0.
std::string ChosenMonitorLine(const DisplayPreflight& display) {
  const std::string named = display.monitorNamed ? "ZIZEZED_DISPLAY=" + Echoed(*display.monitorNamed)
                                                 : "ZIZEZED_DISPLAY is not set";
  if (display.chosenMonitor)
    return "Chosen monitor: " + std::to_string(*display.chosenMonitor) + " (" + named + ")\n";
  if (display.monitors.empty()) return "Chosen monitor: none (" + named + "): this desktop has no monitor\n";
  return "Chosen monitor: none: " + named + " names no monitor of this desktop, which has " +
         std::to_string(display.monitors.size()) + " (numbered from 0)\n";
}

// A chosen key monitor is quoted with its variable. An unset variable is said plainly. A variable
// that is set but chose nothing carries the refusal reason from the display preflight.
std::string KeyMonitorLine(const DisplayPreflight& display) {
  if (display.chosenKeyMonitor) {
    return "Key monitor: " + std::to_string(*display.chosenKeyMonitor) +
           " (ZIZEZED_KEY_DISPLAY=" + Echoed(display.keyMonitorNamed.value_or("")) + ")\n";
  }
  if (!display.keyMonitorNamed) return "Key monitor: none (ZIZEZED_KEY_DISPLAY is not set)\n";
  return "Key monitor: none: " + display.keyRefusal + "\n";
}

// Turns the three known range names into plain words; any other value is echoed as given.
std::string RangeWords(const std::string& range) {
  if (range == "Full") return "full";
  if (range == "Limited 16:235") return "limited (16-235)";
  if (range == "Automatic") return "automatic";
  return Echoed(range);
}

// A monitor without a name gets no parentheses, and a missing range reads "not told by its
// driver".
std::string RangeLine(const MonitorListing& monitor, const std::optional<OutputRange>& range) {
  const std::string named = monitor.name.empty() ? "" : " (" + monitor.name + ")";
  const std::string words = range ? RangeWords(range->range) : "not told by its driver";
  return "Range of monitor " + std::to_string(monitor.number) + named + ": " + words + "\n";
}

// A keyer reads a limited key wrongly: 235 of 255 is its white, and 16 its black.
std::string KeyRangeWarning(const std::optional<OutputRange>& range) {
  // Nothing is said when the range is unknown or already full; only a range that is told and not
  // "Full" warns.
  if (!range || range->range == "Full") return "";
  return "Warning: the key's output " + range->output +
         " is not at full range: its white is not opaque and its black is a veil; set it with: xrandr "
         "--output " +
         range->output + " --set \"Broadcast RGB\" \"Full\"\n";
}

std::string Size(const MonitorListing& monitor) {
  return std::to_string(monitor.width) + "x" + std::to_string(monitor.height);
}

// The key is the matte of the card's picture, pixel for pixel from the top-left: on a monitor of
// another size one of them has a part the other has not.
std::string KeySizeWarning(const MonitorListing& card, const MonitorListing& key) {
  // For example, a 1920x1080 card with a 1280x720 key warns; equal width and height say nothing.
  if (card.width == key.width && card.height == key.height) return "";
  return "Warning: the key's monitor is " + Size(key) + " and the card's " + Size(card) +
         ": give both outputs the same mode, or the mixer keys a card its key does not match\n";
}

// The card pointer is set only when a monitor was chosen, so the size comparison runs only when
// both the card and the key monitor exist.
std::string KeyLines(const DisplayPreflight& display) {
  std::string lines;
  const MonitorListing* card = nullptr;
  if (display.chosenMonitor) {
    card = &display.monitors[static_cast<std::size_t>(*display.chosenMonitor)];
    lines += RangeLine(*card, display.cardRange);
  }
  if (display.chosenKeyMonitor) {
    const MonitorListing& key = display.monitors[static_cast<std::size_t>(*display.chosenKeyMonitor)];
    lines += RangeLine(key, display.keyRange);
    lines += KeyRangeWarning(display.keyRange);
    if (card != nullptr) lines += KeySizeWarning(*card, key);
  }
  return lines;
}

std::string DisplayLines(const DisplayPreflight& display) {
  // When no display answers, the monitor lines are skipped entirely and only the failure code is
  // given, with the reason left to standard error.
  if (display.unreachable) {
    return "Display: none can be reached (" + std::string(display.unreachable->code) +
           "; the reason is on standard error)\n";
  }
  std::string lines = "Monitors, as ZIZEZED_DISPLAY numbers them:\n";
  for (const MonitorListing& monitor : display.monitors) lines += MonitorLine(monitor);
  lines += ChosenMonitorLine(display);
  lines += KeyMonitorLine(display);
  lines += KeyLines(display);
  lines += "Video driver: " + display.videoDriver + " (" + display.videoDriverReason + ")\n";
  return lines + "Renderer: " + display.renderer + " (" + display.rendererReason + ")\n";
}

// The face is named by the base name of its table path. The resolved file follows, or the reason
// it falls back to the built-in font.
std::string FaceLine(const FaceCheck& face) {
  const std::string name = "  " + std::string(BaseName(face.windowsPath)) + ": ";
  switch (face.state) {
    case FaceFile::opens:
      return name + face.file + "\n";
    case FaceFile::noFace:
      return name + Echoed(face.file) + " is no face it can read, drawn in the built-in font\n";
    case FaceFile::missing:
      break;
  }
  return name + "missing, drawn in the built-in font\n";
}

// Whether the port is free is not tried: binding it here could take it from a card on air.
std::string ControlLine(const ControlAddress& control) {
  // A refusal prints its own line. An unset variable reads off. Otherwise the address is described
  // as the card would listen on it.
  if (const auto* refusal = std::get_if<ControlRefusal>(&control))
    return "Control: refused: " + refusal->line + "\n";
  if (std::holds_alternative<ControlOff>(control)) return "Control: off (ZIZEZED_CONTROL is not set)\n";
  return "Control: listens on " + DescribeControlAddress(control) + "\n";
}

// A key named that the card could not have.
bool KeyMissing(const DisplayPreflight& display) {
  // True only when the variable is set but no key monitor was chosen; an unset key variable is not
  // missing.
  return display.keyMonitorNamed && !display.chosenKeyMonitor;
}

// The last line: ready, or each thing that stands in the way.
std::string Verdict(const DisplayPreflight& display, int facesMissing, bool controlRefused) {
  // Each obstacle is joined by "; ". For example, one missing face and a refused control give "Not
  // ready: a face is missing; the control's variables are refused."
  std::string missing;
  const auto add = [&](const std::string& what) { missing += (missing.empty() ? "" : "; ") + what; };
  if (display.unreachable) add("no display can be reached");
  // The monitor checks run only when the display answered, so an unreachable display is reported
  // once, not three times.
  if (!display.unreachable && !display.chosenMonitor) add("the chosen monitor is missing");
  if (!display.unreachable && KeyMissing(display)) add("the key monitor is missing");
  if (facesMissing == 1) add("a face is missing");
  if (facesMissing > 1) add(std::to_string(facesMissing) + " faces are missing");
  if (controlRefused) add("the control's variables are refused");
  if (missing.empty() && display.chosenKeyMonitor)
    return "Ready: all six faces, the chosen monitor and the key monitor are there.\n";
  if (missing.empty()) return "Ready: all six faces and the chosen monitor are there.\n";
  return "Not ready: " + missing + ".\n";
}

// Resolves every path in the face table and checks the resolved file. An empty resolution is left
// for CheckFaceFile to judge.
std::vector<FaceCheck> CheckFaces() {
  std::vector<FaceCheck> faces;
  for (const char* path : kFontFacePaths) {
    FaceCheck face{path, ResolveFontFace(path)};
    face.state = CheckFaceFile(face.file);
    faces.push_back(std::move(face));
  }
  return faces;
}

}  // namespace

PreflightReport ReportPreflight(const DisplayPreflight& display, const std::vector<FaceCheck>& faces,
                                const ControlAddress& control) {
  std::string text = DisplayLines(display) + "Faces:\n";
  int facesMissing = 0;
  for (const FaceCheck& face : faces) {
    text += FaceLine(face);
    // Both a missing file and one that is no readable face count as missing, matching FaceLine's
    // two built-in-font cases.
    if (face.state != FaceFile::opens) ++facesMissing;
  }
  text += ControlLine(control);
  const bool controlRefused = std::holds_alternative<ControlRefusal>(control);
  // The same conditions Verdict checks, so status 0 goes with exactly the "Ready" line.
  const bool ready = !display.unreachable && display.chosenMonitor && !KeyMissing(display) &&
                     facesMissing == 0 && !controlRefused;
  return {text + Verdict(display, facesMissing, controlRefused), ready ? 0 : 1};
}

// Reads the display, the face files and the environment's control address as they are now, without
// binding the port.
PreflightReport CheckBeforeShow() {
  SystemClock clock;
  return ReportPreflight(CheckDisplay(clock), CheckFaces(), ControlAddressOfEnvironment());
}

}  // namespace zz
