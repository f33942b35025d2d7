// The card as JSON: its state (the layers, the current layer, the background and the help, with
// the revision and whether the splash is up), its tables, and a change read from a request's body.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "control/card_change.h"
#include "title/title_state.h"

namespace zz {

// The faces by the names of their families, in the order of kFontFacePaths.
extern const std::array<const char*, 6> kFaceNames;

std::string CardJson(const TitleState& state, int64_t revision, bool splash);

// {"colours": [[r, g, b]...], "backgrounds": [[r, g, b]...], "sizes": [px...], "faces": [name...]}
std::string TablesJson(const TitleState& tables);

// What was wrong with a request's body, naming the field: "layers[1].colour: 9 is not an entry of
// the table (0..5)". Nothing of the body is applied.
struct BodyError {
  std::string text;
};

// Every field is optional; a layer given as {} or left out is unchanged. "revision" and "splash"
// are accepted, as the card's own JSON holds them, and ignored. An unknown field, a value of
// the wrong type or outside its table, a third layer or a text the keyboard could not type is
// refused.
std::variant<CardChange, BodyError> ReadCardChange(std::string_view body);

}  // namespace zz
