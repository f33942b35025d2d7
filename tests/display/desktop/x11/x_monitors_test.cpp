/*
 * Tests MonitorsAt, which gives each of SDL's display areas, in SDL's order, the X monitor showing
 * that same area, or null where none is left. Each monitor is handed out at most once, so two
 * mirrored areas take two different monitors, and the second gets null when only one exists; the
 * result has one entry per area whatever order the monitors come in.
 */
#include "display/desktop/x11/x_monitors.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

// Side by side: kRight starts at kLeft's width, 1024, and is smaller, so neither area can stand
// for the other.
constexpr ScreenArea kLeft{0, 0, 1024, 768};
constexpr ScreenArea kRight{1024, 0, 800, 600};

struct MonitorsAtCase {
  const char* name;
  std::vector<ScreenArea> areas;  // SDL's displays, in SDL's order
  std::vector<XMonitor> monitors;
  std::vector<const char*> found;  // the name found for each area; "" for none
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const MonitorsAtCase& c) {
  return out << c.name;
}

class XMonitorsAtAreas : public testing::TestWithParam<MonitorsAtCase> {};

TEST_P(XMonitorsAtAreas, EachAreaTakesTheMonitorThereOnce) {
  const std::vector<const XMonitor*> found = MonitorsAt(GetParam().areas, GetParam().monitors);
  ASSERT_EQ(found.size(), GetParam().found.size());
  for (std::size_t i = 0; i < found.size(); ++i)
    EXPECT_EQ(found[i] != nullptr ? found[i]->name : "", GetParam().found[i]) << "area " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, XMonitorsAtAreas,
    testing::Values(
        MonitorsAtCase{"same_order", {kLeft, kRight}, {{"A", kLeft, true}, {"B", kRight, false}}, {"A", "B"}},
        MonitorsAtCase{
            "other_order", {kRight, kLeft}, {{"A", kLeft, true}, {"B", kRight, false}}, {"B", "A"}},
        MonitorsAtCase{"an_area_without_monitor", {kLeft, {0, 0, 800, 600}}, {{"A", kLeft, true}}, {"A", ""}},
        // Two outputs showing the same part of the screen: each listed once.
        MonitorsAtCase{"mirrored", {kLeft, kLeft}, {{"A", kLeft, true}, {"B", kLeft, false}}, {"A", "B"}},
        MonitorsAtCase{"mirrored_one_monitor", {kLeft, kLeft}, {{"A", kLeft, true}}, {"A", ""}},
        MonitorsAtCase{"no_monitors", {kLeft}, {}, {""}}),
    [](const testing::TestParamInfo<MonitorsAtCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zz
