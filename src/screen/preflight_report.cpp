#include "screen/preflight_report.h"

#include <string_view>

#include "title/title_state.h"

namespace zz {

namespace {

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string MonitorLine(const MonitorListing& monitor) {
  std::string line = "  " + std::to_string(monitor.number) + ": ";
  line += monitor.name.empty() ? "(no name)" : Echoed(monitor.name);
  line += ", " + std::to_string(monitor.width) + "x" + std::to_string(monitor.height) + " at " +
          std::to_string(monitor.x) + "," + std::to_string(monitor.y);
  return line + (monitor.primary ? ", primary\n" : "\n");
}

std::string ChosenMonitorLine(const DisplayPreflight& display) {
  const std::string named = display.monitorNamed ? "ZIZEZED_DISPLAY=" + Echoed(*display.monitorNamed)
                                                 : "ZIZEZED_DISPLAY is not set";
  if (display.chosenMonitor)
    return "Chosen monitor: " + std::to_string(*display.chosenMonitor) + " (" + named + ")\n";
  if (display.monitors.empty()) return "Chosen monitor: none (" + named + "): this desktop has no monitor\n";
  return "Chosen monitor: none: " + named + " names no monitor of this desktop, which has " +
         std::to_string(display.monitors.size()) + " (numbered from 0)\n";
}

std::string DisplayLines(const DisplayPreflight& display) {
  if (display.unreachable) {
    return "Display: none can be reached (" + std::string(display.unreachable->code) +
           "; the reason is on standard error)\n";
  }
  std::string lines = "Monitors, as ZIZEZED_DISPLAY numbers them:\n";
  for (const MonitorListing& monitor : display.monitors) lines += MonitorLine(monitor);
  lines += ChosenMonitorLine(display);
  lines += "Video driver: " + display.videoDriver + " (" + display.videoDriverReason + ")\n";
  return lines + "Renderer: " + display.renderer + " (" + display.rendererReason + ")\n";
}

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

// The last line: ready, or each thing that stands in the way.
std::string Verdict(const DisplayPreflight& display, int facesMissing) {
  std::string missing;
  const auto add = [&](const std::string& what) { missing += (missing.empty() ? "" : "; ") + what; };
  if (display.unreachable) add("no display can be reached");
  if (!display.unreachable && !display.chosenMonitor) add("the chosen monitor is missing");
  if (facesMissing == 1) add("a face is missing");
  if (facesMissing > 1) add(std::to_string(facesMissing) + " faces are missing");
  if (missing.empty()) return "Ready: all six faces and the chosen monitor are there.\n";
  return "Not ready: " + missing + ".\n";
}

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

PreflightReport ReportPreflight(const DisplayPreflight& display, const std::vector<FaceCheck>& faces) {
  std::string text = DisplayLines(display) + "Faces:\n";
  int facesMissing = 0;
  for (const FaceCheck& face : faces) {
    text += FaceLine(face);
    if (face.state != FaceFile::opens) ++facesMissing;
  }
  const bool ready = !display.unreachable && display.chosenMonitor && facesMissing == 0;
  return {text + Verdict(display, facesMissing), ready ? 0 : 1};
}

PreflightReport CheckBeforeShow() {
  SystemClock clock;
  return ReportPreflight(CheckDisplay(clock), CheckFaces());
}

}  // namespace zz
