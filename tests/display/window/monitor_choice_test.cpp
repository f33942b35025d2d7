/*
 * Checks ParseMonitor, which turns a monitor setting into an index below the monitor count. Also
 * checks ParseKeyMonitor, which classifies the key's setting against the card's own monitor, and
 * KeyMonitorRefusal, which words the reason for rejecting it.
 */
#include "display/window/monitor_choice.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

// count is the number of monitors, and monitor is the expected index, or none.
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

// Empty text picks monitor 0 whenever one exists. Otherwise the text must be plain digits naming
// an index below count, so a sign, a space, trailing letters, overflow or zero monitors all give
// none.
INSTANTIATE_TEST_SUITE_P(
    Table, MonitorChoice,
    testing::Values(MonitorCase{"", 1, 0}, MonitorCase{"", 3, 0}, MonitorCase{"0", 2, 0},
                    MonitorCase{"1", 2, 1}, MonitorCase{"2", 2, std::nullopt},
                    MonitorCase{"-1", 2, std::nullopt}, MonitorCase{"1x", 2, std::nullopt},
                    MonitorCase{" 1", 2, std::nullopt}, MonitorCase{"one", 2, std::nullopt},
                    MonitorCase{"99999999999", 2, std::nullopt}, MonitorCase{"", 0, std::nullopt},
                    MonitorCase{"0", 0, std::nullopt}));

// The key's monitor, with the card on monitor 1 of 3.
TEST(MonitorChoiceOfTheKey, NamesAnotherExistingMonitorOrSaysWhyNot) {
  using Kind = KeyMonitor::Kind;
  const struct {
    const char* text;
    Kind kind;
    int32_t monitor;
    const char* refusal;
  } cases[] = {
      {"", Kind::notSet, -1, ""},
      {"0", Kind::chosen, 0, ""},
      {"2", Kind::chosen, 2, ""},
      {"1", Kind::cardsOwn, 1,
       "ZIZEZED_KEY_DISPLAY=\"1\" names the card's own monitor: the key needs a monitor of its own"},
      {"3", Kind::noSuchMonitor, -1,
       "ZIZEZED_KEY_DISPLAY=\"3\" names no monitor of this desktop, which has 3 (numbered from 0)"},
      {"key", Kind::noSuchMonitor, -1,
       "ZIZEZED_KEY_DISPLAY=\"key\" names no monitor of this desktop, which has 3 (numbered from 0)"},
  };
  // Each case is parsed with 3 monitors and the card on monitor 1.
  for (const auto& c : cases) {
    const KeyMonitor key = ParseKeyMonitor(c.text, 3, 1);
    EXPECT_EQ(key.kind, c.kind) << c.text;
    // The table's -1 is never compared, because only the chosen and cardsOwn kinds carry a
    // monitor.
    if (c.kind == Kind::chosen || c.kind == Kind::cardsOwn) EXPECT_EQ(key.monitor, c.monitor) << c.text;
    // An empty refusal means the setting is accepted or not set. Out-of-range and non-numeric text
    // share one refusal, which gives the count and says numbering starts at 0.
    EXPECT_EQ(KeyMonitorRefusal(key, c.text, 3), c.refusal) << c.text;
  }
}

}  // namespace
}  // namespace zz
