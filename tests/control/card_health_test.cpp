#include "control/card_health.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace zz {
namespace {

using Json = nlohmann::json;

// Every field, whole numbers past 32 bits kept exact, and a reading the system did not give null
// rather than a made-up zero.
TEST(HealthJson, TellsEveryFieldAndAMissingReadingAsNull) {
  const PassFigures passes{(uint64_t{1} << 40) + 1, 3, 41};
  const Json read = Json::parse(HealthJson(passes, {uint64_t{52} << 20, 17, 104}, 86400 * 60));
  EXPECT_EQ(read, Json::parse(R"({"framesPresented": 1099511627777, "passesLate": 3, "longestPassMs": 41,
      "residentBytes": 54525952, "openDescriptors": 17, "threads": 104, "uptimeSeconds": 5184000})"));

  const Json unread = Json::parse(HealthJson({}, {}, 0));
  for (const char* field : {"residentBytes", "openDescriptors", "threads"}) {
    ASSERT_TRUE(unread.contains(field)) << field;
    EXPECT_TRUE(unread[field].is_null()) << field;
  }
  EXPECT_EQ(unread["framesPresented"], 0);
}

// What the main loop published last is what is told, beside the process read at the answer.
TEST(CardHealth, TellsTheLastPassesPublishedAndTheProcessReadNow) {
  CardHealth health;
  EXPECT_EQ(Json::parse(health.Json())["framesPresented"], 0) << "nothing published yet";
  health.Publish({10, 0, 5});
  health.Publish({11, 1, 20});
  const Json told = Json::parse(health.Json());
  EXPECT_EQ(told["framesPresented"], 11);
  EXPECT_EQ(told["passesLate"], 1);
  EXPECT_EQ(told["longestPassMs"], 20);
  EXPECT_EQ(told["uptimeSeconds"], 0);
  EXPECT_GE(told["threads"].get<int>(), 1);
  EXPECT_GT(told["residentBytes"].get<uint64_t>(), 0u);
}

}  // namespace
}  // namespace zz
