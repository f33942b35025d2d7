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

// A card that stops on purpose before its window (no such monitor, another card on it) has said why
// on standard error: standard output stays empty, and the status is still 1.
TEST(FailureLine, IsWrittenOnlyForTheDisplayThatCouldNotBeHad) {
  for (const DisplayFailure failure : {kNoDisplay, kNoSuchDisplay, kMonitorTaken}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(ReportDisplayFailure(failure), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), failure.failureLine ? FailureLine(failure) : "")
        << failure.code;
  }
  EXPECT_TRUE(kNoDisplay.failureLine);
  EXPECT_FALSE(kNoSuchDisplay.failureLine);
  EXPECT_FALSE(kMonitorTaken.failureLine);
}

}  // namespace
}  // namespace zz
