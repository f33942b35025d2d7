#include "screen/failure_line.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

TEST(FailureLine, NamesTheReasonOnOneLine) {
  const struct {
    DisplayFailure failure;
    const char* line;
  } cases[] = {
      {kNoVideoDevice, "DXERROR err=NOVIDEODEVICE\n"},
      {kUnsupportedMode, "DXERROR err=UNSUPPORTEDMODE\n"},
      {kNoExclusiveMode, "DXERROR err=NOEXCLUSIVEMODE\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(FailureLine(c.failure), c.line);
}

}  // namespace
}  // namespace zz
