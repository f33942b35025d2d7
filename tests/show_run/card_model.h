// The card as the run has driven it: the state it must show once every key sent has been taken,
// worked out from the card read back before the keys and what each key does to it. The card is the
// control's JSON (`GET /api/card`), so the program's answer and the run's belief compare directly.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zz::show {

using Json = nlohmann::json;

class CardModel {
 public:
  // The card as the program answered it, and the sizes of its tables (`GET /api/tables`).
  void Reset(const Json& card) { card_ = card; }
  void SetTables(const Json& tables) { tables_ = tables; }

  const Json& card() const { return card_; }
  const Json& tables() const { return tables_; }
  int layer() const { return card_["layer"].get<int>(); }
  const Json& Layer(int n) const { return card_["layers"][n]; }

  void Type(const std::string& text);
  void Backspace(int count);
  // CTRL with one of c, s, f, b, 1, h: the step the program takes, wrapped at its table's end.
  void Command(char letter);
  // dx, dy in the program's steps of 5 pixels.
  void Arrow(int dx, int dy);

  // Whether the program's card is the one driven: every field an operator can change.
  bool Matches(const Json& shown) const;

 private:
  void Step(Json& value, const char* table);

  Json card_;
  Json tables_;
};

// What differs between the two cards, in a few words for the run's log.
std::string CardDifference(const Json& expected, const Json& shown);

}  // namespace zz::show
