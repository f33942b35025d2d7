/*
 * Writes an answer whole on descriptor 1 through WriteWhole; on a failed write, reports one line
 * on standard error and returns false.
 */
#include "process/standard_output.h"

#include "process/report.h"
#include "process/whole_write.h"

namespace zz {
namespace {

constexpr int kStandardOutput = 1;

}  // namespace

bool WriteStandardOutput(std::string_view text) {
  if (WriteWhole(kStandardOutput, text)) return true;
  Report("cannot write on standard output");
  return false;
}

}  // namespace zz
