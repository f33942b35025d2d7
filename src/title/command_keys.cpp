#include "title/command_keys.h"

#include <tuple>

namespace zz {
namespace {

// The last valid value of each index, from the table it points into.
template <typename Table>
constexpr int32_t LastIndexOf(std::size_t entrySize) {
  return static_cast<int32_t>(std::tuple_size_v<Table> / entrySize) - 1;
}
constexpr int32_t kLastLayer = kLayerCount - 1;
constexpr int32_t kLastTextColour = LastIndexOf<decltype(TitleState::textPalette)>(kPaletteEntrySize);
constexpr int32_t kLastSize = LastIndexOf<decltype(TitleState::fontSizes)>(1);
constexpr int32_t kLastFace = LastIndexOf<decltype(TitleState::fontFaces)>(1);
constexpr int32_t kLastBackground = LastIndexOf<decltype(TitleState::backgroundPalette)>(kPaletteEntrySize);

void StepCommand(TitleState& s, int32_t keyCode) {
  const auto layer = static_cast<std::size_t>(s.currentLayer);
  switch (keyCode) {
    case kVkC:
      ++s.layerColourIndex[layer];
      break;
    case kVkS:
      ++s.layerSizeIndex[layer];
      break;
    case kVkF:
      ++s.layerFaceIndex[layer];
      break;
    case kVkB:
      ++s.backgroundIndex;
      break;
    case kVkDigit1:
      ++s.currentLayer;
      break;
    case kVkH:
      ++s.helpShown;
      break;
    default:
      break;
  }
}

// Only the value just stepped can leave its range; the current layer is wrapped first so that
// the per-layer rules index a valid layer.
void BringBackIntoRange(TitleState& s) {
  if (s.currentLayer > kLastLayer) s.currentLayer = 0;
  const auto layer = static_cast<std::size_t>(s.currentLayer);
  if (s.layerColourIndex[layer] > kLastTextColour) s.layerColourIndex[layer] = 0;
  if (s.layerSizeIndex[layer] > kLastSize) s.layerSizeIndex[layer] = 0;
  if (s.layerFaceIndex[layer] > kLastFace) s.layerFaceIndex[layer] = 0;
  if (s.backgroundIndex > kLastBackground) s.backgroundIndex = 0;
  if (s.helpShown > 1) s.helpShown = 0;
}

}  // namespace

const HookObject* CommandKeyHook(int32_t /*hookId*/, const HookObject* data, void* context) {
  const KeyEvent* event = AsKeyEvent(data);
  if (event == nullptr) return data;
  if (event->id != kKeyDown) return nullptr;
  if ((event->modifiers & kCtrlFlag) == 0) return nullptr;
  auto& state = *static_cast<TitleState*>(context);
  StepCommand(state, event->keyCode);
  BringBackIntoRange(state);
  return nullptr;
}

}  // namespace zz
