// The one line the program writes on standard output: why it cannot have its display.
#pragma once

#include <string>

#include "display/platform.h"

namespace zz {

std::string FailureLine(DisplayFailure failure);

// Writes the failure line, where the failure has one, and gives the program's exit status for it.
int ReportDisplayFailure(DisplayFailure failure);

}  // namespace zz
