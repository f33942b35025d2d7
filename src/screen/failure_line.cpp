#include "screen/failure_line.h"

#include <cstdio>

namespace zz {

std::string FailureLine(DisplayFailure failure) {
  return "DXERROR err=" + std::string(failure.code) + "\n";
}

int ReportDisplayFailure(DisplayFailure failure) {
  if (!failure.failureLine) return 1;  // said on standard error already
  std::fputs(FailureLine(failure).c_str(), stdout);
  std::fflush(stdout);
  return 1;
}

}  // namespace zz
