#include "screen/failure_line.h"

#include "process/standard_output.h"

namespace zz {

std::string FailureLine(DisplayFailure failure) {
  return "DXERROR err=" + std::string(failure.code) + "\n";
}

int ReportDisplayFailure(DisplayFailure failure) {
  if (!failure.failureLine) return 1;         // said on standard error already
  WriteStandardOutput(FailureLine(failure));  // a line it cannot write is said on standard error
  return 1;
}

}  // namespace zz
