// The one line the program writes on standard output: why it cannot have its display.
#pragma once

#include <string>

#include "display/card_display.h"

namespace zz {

std::string FailureLine(DisplayFailure failure);

// Writes the failure line and gives the program's exit status for it.
int ReportDisplayFailure(DisplayFailure failure);

}  // namespace zz
