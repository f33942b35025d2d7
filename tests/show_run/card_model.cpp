/*
 * Implements CardModel, which keeps the card in the control's JSON and applies each operator key
 * to it the way the program does. Every edit acts on the layer given by card_["layer"]. Step wraps
 * by the sizes in tables_, so SetTables has to be called before Command with c, s, f or b.
 * CardDifference compares only the fields an operator can change and writes a short text for the
 * log.
 */
#include "show_run/card_model.h"

namespace zz::show {

namespace {

constexpr int kArrowStep = 5;
// Only these fields are compared; anything else in the JSON is ignored.
constexpr const char* kLayerFields[] = {"text", "x", "y", "colour", "size", "face"};
constexpr const char* kCardFields[] = {"background", "help", "layer"};

}  // namespace

void CardModel::Type(const std::string& text) {
  card_["layers"][layer()]["text"] = Layer(layer())["text"].get<std::string>() + text;
}

void CardModel::Backspace(int count) {
  auto text = Layer(layer())["text"].get<std::string>();
  // The count is limited to the text's length, so Backspace(5) on "abc" leaves "".
  text.resize(text.size() - std::min<std::size_t>(text.size(), static_cast<std::size_t>(count)));
  card_["layers"][layer()]["text"] = text;
}

void CardModel::Step(Json& value, const char* table) {
  // Stepping wraps at the table's end: colour 5 in a table of 6 becomes 0.
  value = (value.get<int>() + 1) % static_cast<int>(tables_[table].size());
}

void CardModel::Command(char letter) {
  Json& current = card_["layers"][layer()];
  switch (letter) {
    case 'c':
      Step(current["colour"], "colours");
      break;
    case 's':
      Step(current["size"], "sizes");
      break;
    case 'f':
      Step(current["face"], "faces");
      break;
    case 'b':
      Step(card_["background"], "backgrounds");
      break;
    case '1':
      // The layer flips between 0 and 1.
      card_["layer"] = 1 - layer();
      break;
    case 'h':
      // CTRL+H is also the backspace character of terminals, and the card takes it as one too.
      card_["help"] = !card_["help"].get<bool>();
      // The help is toggled and one character is removed, both from a single CTRL+H.
      Backspace(1);
      break;
    default:
      break;
  }
}

void CardModel::Arrow(int dx, int dy) {
  Json& current = card_["layers"][layer()];
  current["x"] = current["x"].get<int>() + dx * kArrowStep;
  current["y"] = current["y"].get<int>() + dy * kArrowStep;
}

bool CardModel::Matches(const Json& shown) const {
  return CardDifference(card_, shown).empty();
}

std::string CardDifference(const Json& expected, const Json& shown) {
  // An answer that is not a card of two layers is reported as "no card read" without comparing
  // anything.
  if (!shown.is_object() || !shown.contains("layers") || shown["layers"].size() != 2) return "no card read";
  std::string difference;
  for (const char* field : kCardFields) {
    if (expected[field] != shown[field])
      difference += std::string(field) + " " + shown[field].dump() + " not " + expected[field].dump() + "; ";
  }
  for (int n = 0; n < 2; ++n) {
    for (const char* field : kLayerFields) {
      const Json& want = expected["layers"][n][field];
      const Json& got = shown["layers"][n][field];
      if (want == got) continue;
      std::string said = got.dump();
      std::string meant = want.dump();
      // A dump longer than 40 characters is cut to its first 20 and last 20 around "...", so a
      // 100-character text shows 43.
      if (said.size() > 40) said = said.substr(0, 20) + "..." + said.substr(said.size() - 20);
      if (meant.size() > 40) meant = meant.substr(0, 20) + "..." + meant.substr(meant.size() - 20);
      difference += "layer " + std::to_string(n) + " " + field + " " + said + " not " + meant + "; ";
    }
  }
  return difference;
}

}  // namespace zz::show
