/*
 * Checks that OrFailure holds either a value or a failure reason, that reading the absent side
 * throws std::bad_optional_access, and that a default OrFailure<void> counts as success.
 */
#include "display/failure/display_failure.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

TEST(DisplayFailure, OrFailureHoldsTheValueOrTheReasonAndRefusesTheOtherSide) {
  OrFailure<int> value = 7;
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, 7);
  EXPECT_THROW(value.failure(), std::bad_optional_access);

  OrFailure<int> failed = kNoWindow;
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.failure(), kNoWindow);
  EXPECT_THROW(*failed, std::bad_optional_access);

  const OrFailure<void> done;
  EXPECT_TRUE(done);
  EXPECT_THROW(done.failure(), std::bad_optional_access);
  const OrFailure<void> refused = kWrongMode;
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure(), kWrongMode);
}

}  // namespace
}  // namespace zz
