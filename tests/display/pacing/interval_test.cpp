#include "display/pacing/interval.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/manual_clock.h"

namespace zz {
namespace {

// The readings at which the work ran, looking every `step` ms for `span` ms.
std::vector<uint32_t> RunsOver(Interval interval, test::ManualClock& clock, uint32_t step, uint32_t span) {
  std::vector<uint32_t> runs;
  for (uint32_t passed = 0; passed <= span; passed += step, clock.Advance(step)) {
    const uint32_t now = clock.Milliseconds();
    if (interval.Due(now)) runs.push_back(now);
  }
  return runs;
}

TEST(Interval, RunsAtOnceThenOncePerPeriodHoweverOftenItIsAsked) {
  test::ManualClock sixtyTimesASecond(100);
  EXPECT_EQ(RunsOver(Interval(500), sixtyTimesASecond, 16, 1100), (std::vector<uint32_t>{100, 612, 1124}));
  // The splash asks once a second: a period of half a second is then due at every look.
  test::ManualClock onceASecond(100);
  EXPECT_EQ(RunsOver(Interval(500), onceASecond, 1000, 3000), (std::vector<uint32_t>{100, 1100, 2100, 3100}));
}

TEST(Interval, StartedIsDueOnlyAWholePeriodLater) {
  test::ManualClock clock(7);
  EXPECT_EQ(RunsOver(Interval(1000, 7), clock, 250, 2000), (std::vector<uint32_t>{1007, 2007}));
}

TEST(Interval, ARestartPutsTheNextRunAPeriodFromThere) {
  Interval interval(500, 0);
  interval.Restart(400);
  EXPECT_FALSE(interval.Due(500));
  EXPECT_FALSE(interval.Due(899));
  EXPECT_TRUE(interval.Due(900));
}

TEST(Interval, KeepsItsPeriodAcrossTheClocksWrap) {
  Interval interval(2000, 0xFFFFFC00u);  // 1024 ms before the wrap
  EXPECT_FALSE(interval.Due(500));       // 1524 ms after it
  EXPECT_TRUE(interval.Due(976));        // 2000 ms after it
}

}  // namespace
}  // namespace zz
