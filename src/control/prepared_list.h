// The prepared list: rows of the card's two lines, read in before the show and taken onto the card
// one by one, with which row is on air. In memory only, for the run.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "control/card_json.h"
#include "title/title_state.h"

namespace zz {

// A show's running order has tens of names; the bound keeps a request's memory small.
constexpr std::size_t kMaxPreparedRows = 1000;

using PreparedRow = std::array<std::u16string, kLayerCount>;

// Which row a take asks for: one by its number (from 0), or the one before or after the row on air.
struct RowTake {
  std::optional<std::size_t> row;
  int step = 0;  // -1 or 1 when row is empty
};

class PreparedList {
 public:
  // Replaces the rows; no row is on air afterwards.
  void Replace(std::vector<PreparedRow> rows);

  // The row the take names, made the row on air; nothing when there is no such row (the list is
  // empty, the number is past its end, or the step leads off either end), and nothing changes.
  // The first step forward with no row on air takes row 0.
  std::optional<PreparedRow> Take(const RowTake& take);

  const std::vector<PreparedRow>& rows() const { return rows_; }
  std::optional<std::size_t> onAir() const { return onAir_; }

 private:
  std::vector<PreparedRow> rows_;
  std::optional<std::size_t> onAir_;
};

// {"rows": [{"lines": ["name", "role"]}, ...], "onAir": N or null}
std::string ListJson(const PreparedList& list);

// The body of PUT /api/list: {"rows": [{"lines": [two texts]}, ...]}; "onAir", as the list's JSON
// holds it, is accepted and ignored: a new list has no row on air.
std::variant<std::vector<PreparedRow>, BodyError> ReadPreparedRows(std::string_view body);

// The body of POST /api/take: {"row": N} or {"step": 1} or {"step": -1}.
std::variant<RowTake, BodyError> ReadRowTake(std::string_view body);

}  // namespace zz
