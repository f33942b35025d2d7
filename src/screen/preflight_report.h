// The show-day preflight: what the card would have if it were started now (its monitor, the file
// of each face, the video driver and renderer, where its control listens), said on standard output for the
// operator, with a status a start-up script can check before going on air.
#pragma once

#include <string>
#include <vector>

#include "control/control_address.h"
#include "display/faces.h"
#include "display/preflight.h"

namespace zz {

struct FaceCheck {
  std::string windowsPath;  // as the card's face table names it
  std::string file;         // what it resolves to here; empty when nothing does
  FaceFile state = FaceFile::missing;
};

struct PreflightReport {
  std::string text;
  // 0 when the display answered, the chosen monitor is there, every face opens and the control's
  // variables are not refused
  int status = 0;
};

PreflightReport ReportPreflight(const DisplayPreflight& display, const std::vector<FaceCheck>& faces,
                                const ControlAddress& control);

// Asks the display and the faces, and reports.
PreflightReport CheckBeforeShow();

}  // namespace zz
