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

TEST(OrFailure, HoldsTheValueOrTheReasonAndRefusesTheOtherSide) {
  OrFailure<int> value = 7;
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, 7);
  EXPECT_THROW(value.failure(), std::bad_optional_access);

  OrFailure<int> failed = kNoWindow;
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.failure(), kNoWindow);
  EXPECT_THROW(*failed, std::bad_optional_access);
}

}  // namespace
}  // namespace zz
