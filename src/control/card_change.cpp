/*
 * Builds new title states from optional changes, and compares two states as the card shows them.
 */
#include "control/card_change.h"

namespace zz {
namespace {

// Copies the value only when the change holds one, so absent fields keep the state's own value.
template <typename T, typename U>
void Set(T& target, const std::optional<U>& value) {
  if (value) target = *value;
}

}  // namespace

TitleState AppliedChange(const TitleState& state, const CardChange& change) {
  TitleState changed = state;
  Set(changed.currentLayer, change.layer);
  Set(changed.backgroundIndex, change.background);
  // The state keeps help as an integer flag: true becomes 1, false 0.
  if (change.help) changed.helpShown = *change.help ? 1 : 0;
  // Walks every layer of the change; a layer whose fields are all empty changes nothing.
  for (std::size_t i = 0; i < change.layers.size(); ++i) {
    const LayerChange& layer = change.layers[i];
    Set(changed.layerText[i], layer.text);
    Set(changed.layerX[i], layer.x);
    Set(changed.layerY[i], layer.y);
    Set(changed.layerColourIndex[i], layer.colour);
    Set(changed.layerSizeIndex[i], layer.size);
    Set(changed.layerFaceIndex[i], layer.face);
  }
  return changed;
}

CardChange TakeLines(const std::array<std::u16string, kLayerCount>& lines) {
  CardChange change;
  // Only the text of each layer is set; position, colour, size and face stay empty and so stay as
  // they were.
  for (std::size_t i = 0; i < lines.size(); ++i) change.layers[i].text = lines[i];
  return change;
}

bool SameCard(const TitleState& a, const TitleState& b) {
  return a.layerText == b.layerText && a.layerX == b.layerX && a.layerY == b.layerY &&
         a.layerColourIndex == b.layerColourIndex && a.layerSizeIndex == b.layerSizeIndex &&
         a.layerFaceIndex == b.layerFaceIndex && a.currentLayer == b.currentLayer &&
         a.backgroundIndex == b.backgroundIndex && a.helpShown == b.helpShown;
}

}  // namespace zz
