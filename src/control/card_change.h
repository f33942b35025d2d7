// A change of the card asked from outside: every value optional, each one already checked against
// its table, so that applying it cannot fail and leaves the state in its ranges.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "title/title_state.h"

namespace zz {

struct LayerChange {
  std::optional<std::u16string> text;
  std::optional<int32_t> x;
  std::optional<int32_t> y;
  std::optional<int32_t> colour;
  std::optional<int32_t> size;
  std::optional<int32_t> face;
};

struct CardChange {
  std::optional<int32_t> layer;
  std::optional<int32_t> background;
  std::optional<bool> help;
  std::array<LayerChange, kLayerCount> layers;
};

// The state with the change's values in place of its own; what the change leaves out stays.
TitleState AppliedChange(const TitleState& state, const CardChange& change);

// The change that puts a prepared row's two lines into the two layers, and nothing else.
CardChange TakeLines(const std::array<std::u16string, kLayerCount>& lines);

// Whether the card as shown differs: the tables never change, so they are not compared.
bool SameCard(const TitleState& a, const TitleState& b);

}  // namespace zz
