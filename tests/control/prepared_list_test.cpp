/*
 * Tests PreparedList, an ordered list of two-line rows with at most one row on air, and its JSON
 * reading and writing. After Replace nothing is on air. Take moves the mark to a row number, or by
 * a step of 1 or -1 from the current row. It returns that row, or returns nothing and keeps the
 * mark when the target is out of range. ListJson writes the rows and onAir. ReadPreparedRows and
 * ReadRowTake turn request bodies into values, or into a BodyError whose text starts with the path
 * of the field at fault.
 */
#include "control/prepared_list.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace zz {
namespace {

std::vector<PreparedRow> ThreeRows() {
  return {{u"Ada", u"Analyst"}, {u"Bo", u"Builder"}, {u"Cy", u"Chemist"}};
}

TEST(PreparedList, TakesRowsByNumberAndBySteps) {
  PreparedList list;
  list.Replace(ThreeRows());
  EXPECT_FALSE(list.onAir());
  EXPECT_FALSE(list.Take({std::nullopt, -1}));  // nothing on air: no row before it
  // Stepping forward with nothing on air takes row 0, as if the mark sat just before the first
  // row.
  EXPECT_EQ(list.Take({std::nullopt, 1}), (PreparedRow{u"Ada", u"Analyst"}));
  EXPECT_EQ(list.Take({std::nullopt, 1}), (PreparedRow{u"Bo", u"Builder"}));
  EXPECT_EQ(list.Take({2, 0}), (PreparedRow{u"Cy", u"Chemist"}));
  EXPECT_FALSE(list.Take({std::nullopt, 1}));  // off the end: nothing changes
  EXPECT_EQ(list.onAir(), 2u);
  // Row 3 is past the end of three rows, so the take fails and row 2 stays on air.
  EXPECT_FALSE(list.Take({3, 0}));
  EXPECT_EQ(list.onAir(), 2u);
  EXPECT_EQ(list.Take({std::nullopt, -1}), (PreparedRow{u"Bo", u"Builder"}));
  EXPECT_EQ(list.Take({0, 0}), (PreparedRow{u"Ada", u"Analyst"}));
  EXPECT_FALSE(list.Take({std::nullopt, -1}));
  EXPECT_EQ(list.onAir(), 0u);
  // An empty list refuses every take, whether by number or by step.
  list.Replace({});
  EXPECT_FALSE(list.onAir());
  EXPECT_FALSE(list.Take({0, 0}));
  EXPECT_FALSE(list.Take({std::nullopt, 1}));
}

TEST(PreparedList, RowsRoundTripThroughJson) {
  PreparedList list;
  list.Replace(ThreeRows());
  list.Take({1, 0});
  const auto json = nlohmann::json::parse(ListJson(list));
  EXPECT_EQ(json["onAir"], 1);
  // Each row is written as an object whose lines array holds its two texts in order.
  EXPECT_EQ(json["rows"][2], nlohmann::json::parse(R"({"lines": ["Cy", "Chemist"]})"));
  // What GET answers, PUT takes: the row on air is not the list's to set.
  const auto rows = ReadPreparedRows(ListJson(list));
  // ReadPreparedRows accepts the onAir that ListJson wrote but does not return it, so reading the
  // output back gives exactly the rows.
  ASSERT_TRUE(std::holds_alternative<std::vector<PreparedRow>>(rows));
  EXPECT_EQ(std::get<std::vector<PreparedRow>>(rows), ThreeRows());
  // With nothing on air, onAir is written as null rather than as a number.
  EXPECT_EQ(nlohmann::json::parse(ListJson(PreparedList{}))["onAir"], nullptr);
}

TEST(PreparedList, RefusesAListWholeNamingTheField) {
  std::string tooMany = R"({"rows": [)";
  // One row more than kMaxPreparedRows, so the error must quote the limit of 1000.
  for (std::size_t i = 0; i <= kMaxPreparedRows; ++i)
    tooMany += std::string(i ? "," : "") + R"({"lines": ["a", "b"]})";
  tooMany += "]}";
  struct Case {
    std::string body;
    const char* error;
  } const cases[] = {
      {"{", "malformed JSON"},
      {R"({"rows": [], "title": "x"})", "title: is not a field of the list"},
      {R"({"rows": [], "onAir": "1"})", "onAir: must be a whole number or null"},
      {R"({})", "rows: is missing"},
      {R"({"rows": {}})", "rows: must be an array"},
      {R"({"rows": [{"lines": ["a", "b"]}, {"lines": ["a"]}]})",
       "rows[1].lines: must be an array of 2 texts"},
      {R"({"rows": [{"lines": ["a", "b", "c"]}]})", "rows[0].lines: must be an array of 2 texts"},
      {R"({"rows": [{"lines": ["a", 1]}]})", "rows[0].lines[1]: must be a string"},
      {R"({"rows": [{"lines": ["a", "b\u0007"]}]})", "rows[0].lines[1]: holds a control character (U+0007)"},
      {R"({"rows": [{"lines": ["a", "b"], "x": 1}]})", "rows[0].x: is not a field of a row"},
      {R"({"rows": [{}]})", "rows[0].lines: is missing"},
      {R"({"rows": [["a", "b"]]})", "rows[0]: must be an object"},
      {tooMany, "rows: the list holds at most 1000 rows"},
  };
  // Each bad body is refused whole, never trimmed to its good rows, and the exact message text is
  // checked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 60));
    const auto rows = ReadPreparedRows(c.body);
    ASSERT_TRUE(std::holds_alternative<BodyError>(rows));
    EXPECT_EQ(std::get<BodyError>(rows).text, c.error);
  }
}

TEST(PreparedList, ReadsATake) {
  struct Case {
    const char* body;
    std::optional<std::size_t> row;
    int step;
    const char* error;  // empty: read
  } const cases[] = {
      {R"({"row": 0})", 0, 0, ""},
      {R"({"row": 41})", 41, 0, ""},
      {R"({"step": 1})", std::nullopt, 1, ""},
      {R"({"step": -1})", std::nullopt, -1, ""},
      {R"({"row": -1})", {}, 0, "row: must be a whole number from 0"},
      {R"({"row": 1.5})", {}, 0, "row: must be a whole number from 0"},
      {R"({"step": 2})", {}, 0, "step: must be 1 or -1"},
      {R"({"jump": 1})", {}, 0, "jump: is not a field of a take"},
      {R"({"row": 1, "step": 1})", {}, 0, R"(a take must be {"row": N} or {"step": 1} or {"step": -1})"},
      {R"({})", {}, 0, R"(a take must be {"row": N} or {"step": 1} or {"step": -1})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const auto take = ReadRowTake(c.body);
    // An empty error string marks a case that must parse, so only its first character is tested.
    if (*c.error != '\0') {
      ASSERT_TRUE(std::holds_alternative<BodyError>(take));
      EXPECT_EQ(std::get<BodyError>(take).text, c.error);
      continue;
    }
    // A take is either a row or a step: a row take carries step 0, and a step take carries no row.
    ASSERT_TRUE(std::holds_alternative<RowTake>(take));
    EXPECT_EQ(std::get<RowTake>(take).row, c.row);
    EXPECT_EQ(std::get<RowTake>(take).step, c.step);
  }
}

}  // namespace
}  // namespace zz
