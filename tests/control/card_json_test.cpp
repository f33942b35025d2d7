/*
 * Tests the card's JSON. CardJson writes the state with help as a boolean, and TablesJson writes
 * the palettes as triples. ReadCardChange turns a body into either a CardChange or a BodyError,
 * and the error text names the failing field by its path. The round-trip test feeds one card's
 * JSON back in and checks that, applied to the initial state, it rebuilds that card.
 */
#include "control/card_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <span>

namespace zz {
namespace {

using Json = nlohmann::json;

TitleState InitialState() {
  TitleState state;
  SetUpTitleState(state, {"a", "b", "c", "d", "e", "f"});
  return state;
}

TEST(CardJson, SaysTheStateWithBooleansAndIndexes) {
  TitleState state = InitialState();
  state.helpShown = 1;
  state.layerX[1] = -7;
  // The revision and splash arguments pass straight into the JSON, and helpShown 1 comes out as
  // true. The expected layer values are the ones SetUpTitleState sets.
  const Json card = Json::parse(CardJson(state, 12, false));
  const Json expected = Json::parse(R"({"revision": 12, "splash": false, "layer": 0, "background": 0,
      "help": true, "layers": [
      {"text": "Vorname Name", "x": 20, "y": 500, "colour": 0, "size": 5, "face": 1},
      {"text": "Untertitel", "x": -7, "y": 600, "colour": 4, "size": 2, "face": 0}]})");
  EXPECT_EQ(card, expected);
}

TEST(CardJson, SaysTheTables) {
  const Json tables = Json::parse(TablesJson(InitialState()));
  // The 18 flat textPalette values make six colours of three each.
  EXPECT_EQ(tables["colours"].size(), 6u);
  EXPECT_EQ(tables["colours"][4], Json::parse("[128, 128, 255]"));
  // The 12 backgroundPalette values make four triples.
  EXPECT_EQ(tables["backgrounds"], Json::parse("[[0,0,0],[255,255,255],[0,255,0],[0,0,255]]"));
  EXPECT_EQ(tables["sizes"], Json::parse("[12, 18, 24, 36, 48, 64, 82]"));
  EXPECT_EQ(tables["faces"][1], "Arial Black");
  EXPECT_EQ(tables["faces"].size(), 6u);
}

// What one card says, another takes: the same picture, whatever its revision.
TEST(CardJson, AChangeReadFromACardsJsonMakesThatCard) {
  TitleState source = InitialState();
  source.layerText = {u"Guest name", u"Guest's role"};
  // The int32 extremes must survive the trip exactly, and every index sits at the last entry of
  // its table: colour 5, size 6, face 5, background 3, layer 1.
  source.layerX = {-5, 2147483647};
  source.layerY = {-2147483647 - 1, 0};
  source.layerColourIndex = {5, 1};
  source.layerSizeIndex = {6, 0};
  source.layerFaceIndex = {5, 3};
  source.currentLayer = 1;
  source.backgroundIndex = 3;
  source.helpShown = 1;
  // The body also carries revision 99 and splash true, and the reader accepts them. The card that
  // results must match source in every value SameCard compares.
  const auto change = ReadCardChange(CardJson(source, 99, true));
  ASSERT_TRUE(std::holds_alternative<CardChange>(change));
  EXPECT_TRUE(SameCard(AppliedChange(InitialState(), std::get<CardChange>(change)), source));
}

TEST(CardJson, ReadsAPartOfTheCard) {
  // The empty object for layers[0] sets nothing on layer 0. Any field that is absent stays an
  // empty optional.
  const auto change = ReadCardChange(R"({"layers": [{}, {"text": "Role", "y": 640}], "help": false})");
  ASSERT_TRUE(std::holds_alternative<CardChange>(change));
  const CardChange& c = std::get<CardChange>(change);
  EXPECT_FALSE(c.layer || c.background || c.layers[0].text || c.layers[0].x);
  EXPECT_EQ(c.help, false);
  EXPECT_EQ(c.layers[1].text, u"Role");
  EXPECT_EQ(c.layers[1].y, 640);
  EXPECT_FALSE(c.layers[1].x);
  // An empty object is a valid change.
  EXPECT_TRUE(std::holds_alternative<CardChange>(ReadCardChange("{}")));
}

// Every body must be refused, and the BodyError text must equal the expected one exactly. For
// example, 2147483648 (one past the int32 maximum) is reported as out of range, and
// 18446744073709551615 is echoed in full.
TEST(CardJson, RefusesABodyWholeNamingTheField) {
  struct Case {
    const char* body;
    const char* error;
  } const cases[] = {
      {"", "malformed JSON"},
      {"[1]", "the card must be a JSON object"},
      {R"({"layers": [{"text": "a"}, {"x": 1,}]})", "malformed JSON in layers[1]"},
      {R"({"layers": [{"text": "ok"}, {"text": "\ud800"}]})", "layers[1].text: is not valid UTF-8"},
      {"{\"layers\": [{\"text\": \"caf\xc3\"}]}", "layers[0].text: is not valid UTF-8"},
      {R"({"colour": 1})", "colour: is not a field of the card"},
      {R"({"layers": [{"font": 1}]})", "layers[0].font: is not a field of the card"},
      {R"({"layer": 2})", "layer: 2 is not an entry of its table (0..1)"},
      {R"({"background": -1})", "background: -1 is not an entry of its table (0..3)"},
      {R"({"layers": [{"colour": 6}]})", "layers[0].colour: 6 is not an entry of its table (0..5)"},
      {R"({"layers": [{}, {"size": 7}]})", "layers[1].size: 7 is not an entry of its table (0..6)"},
      {R"({"layers": [{"face": 18446744073709551615}]})",
       "layers[0].face: 18446744073709551615 is not an entry of its table (0..5)"},
      {R"({"layers": [{"x": 2147483648}]})", "layers[0].x: 2147483648 is out of range"},
      {R"({"layers": [{"y": 1.5}]})", "layers[0].y: must be a whole number"},
      {R"({"layers": [{"size": "3"}]})", "layers[0].size: must be a whole number"},
      {R"({"help": 1})", "help: must be true or false"},
      {R"({"splash": "no"})", "splash: must be true or false"},
      {R"({"revision": null})", "revision: must be a whole number"},
      {R"({"layers": [{"text": 5}]})", "layers[0].text: must be a string"},
      {R"({"layers": [{"text": "a\nb"}]})", "layers[0].text: holds a control character (U+000A)"},
      {R"({"layers": [{}, {}, {}]})", "layers: the card has 2 layers"},
      {R"({"layers": {"0": {}}})", "layers: must be an array"},
      {R"({"layers": [null]})", "layers[0]: must be an object"},
  };
  // deepEnough puts 13 brackets under the top object, the layers array and the layer object, which
  // is 3 + 13 = 16 levels and still allowed, so the type check reports the fault. tooDeep's 14
  // brackets make 17 levels. deep is refused on depth before any field is looked at.
  const std::string deep = R"({"layers": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}";
  const std::string deepEnough =
      R"({"layers": [{"text": )" + std::string(13, '[') + "0" + std::string(13, ']') + "}]}";
  const std::string tooDeep =
      R"({"layers": [{"text": )" + std::string(14, '[') + "0" + std::string(14, ']') + "}]}";
  const Case nested[] = {
      {deep.c_str(), "the body is nested deeper than 16 levels"},
      {deepEnough.c_str(), "layers[0].text: must be a string"},
      {tooDeep.c_str(), "the body is nested deeper than 16 levels"},
  };
  // Spans let the fixed table and the cases built at run time share one loop. The nested cases
  // point into the deep, deepEnough and tooDeep strings, which live until the test ends.
  for (const auto& table : {std::span<const Case>(cases), std::span<const Case>(nested)}) {
    for (const Case& c : table) {
      // Only the first 80 characters go into the trace, since deep is 200,000 brackets long.
      SCOPED_TRACE(std::string(c.body).substr(0, 80));
      const auto change = ReadCardChange(c.body);
      ASSERT_TRUE(std::holds_alternative<BodyError>(change));
      EXPECT_EQ(std::get<BodyError>(change).text, c.error);
    }
  }
}

}  // namespace
}  // namespace zz
