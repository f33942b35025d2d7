#include "display/window/monitor_choice.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

struct MonitorCase {
  const char* text;
  int32_t count;
  std::optional<int32_t> monitor;
};

class MonitorChoice : public testing::TestWithParam<MonitorCase> {};

TEST_P(MonitorChoice, NamesAnExistingMonitorOrNone) {
  EXPECT_EQ(ParseMonitor(GetParam().text, GetParam().count), GetParam().monitor)
      << "\"" << GetParam().text << "\" among " << GetParam().count;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MonitorChoice,
    testing::Values(MonitorCase{"", 1, 0}, MonitorCase{"", 3, 0}, MonitorCase{"0", 2, 0},
                    MonitorCase{"1", 2, 1}, MonitorCase{"2", 2, std::nullopt},
                    MonitorCase{"-1", 2, std::nullopt}, MonitorCase{"1x", 2, std::nullopt},
                    MonitorCase{" 1", 2, std::nullopt}, MonitorCase{"one", 2, std::nullopt},
                    MonitorCase{"99999999999", 2, std::nullopt}, MonitorCase{"", 0, std::nullopt},
                    MonitorCase{"0", 0, std::nullopt}));

}  // namespace
}  // namespace zz
