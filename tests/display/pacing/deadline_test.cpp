#include "display/pacing/deadline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "support/manual_clock.h"

namespace zz {
namespace {

struct DeadlineCase {
  const char* name;
  uint32_t start;
};

void PrintTo(const DeadlineCase& c, std::ostream* out) {
  *out << c.name;
}

class DeadlineFrom : public testing::TestWithParam<DeadlineCase> {};

// The same wait however close the clock is to its wrap: a deadline past the wrap is not taken for
// long passed, and one that has come is not taken for weeks away.
TEST_P(DeadlineFrom, CountsDownToItsBoundAndStaysPassed) {
  test::ManualClock clock(GetParam().start);
  const Deadline deadline(clock, 100);
  EXPECT_EQ(deadline.left(), 100);
  EXPECT_FALSE(deadline.passed());
  clock.Advance(99);
  EXPECT_EQ(deadline.left(), 1);
  EXPECT_FALSE(deadline.passed());
  clock.Advance(1);
  EXPECT_EQ(deadline.left(), 0);
  EXPECT_TRUE(deadline.passed());
  clock.Advance(5000);
  EXPECT_EQ(deadline.left(), 0) << "never negative";
  EXPECT_TRUE(deadline.passed());
}

INSTANTIATE_TEST_SUITE_P(Deadline, DeadlineFrom,
                         testing::Values(DeadlineCase{"Start", 0}, DeadlineCase{"MidRange", 0x7FFFFFC0u},
                                         DeadlineCase{"AcrossTheWrap", 0xFFFFFFC0u},
                                         DeadlineCase{"RightAtTheWrap", 0xFFFFFFFFu}),
                         [](const testing::TestParamInfo<DeadlineCase>& info) { return info.param.name; });

TEST(Deadline, OfNoTimeHasComeAtOnceAndEachLookReadsTheClockOnce) {
  test::ManualClock clock(7);
  EXPECT_TRUE(Deadline(clock, 0).passed());
  // A wait that reads the clock as it works: the deadline sees every reading.
  clock.MoveOnEveryReading(10);
  const Deadline deadline(clock, 30);  // at 17 + 30
  EXPECT_EQ(deadline.left(), 20);
  EXPECT_EQ(deadline.left(), 10);
  EXPECT_TRUE(deadline.passed());
}

}  // namespace
}  // namespace zz
