#include "screen/text_entry.h"

#include <array>
#include <cstdint>
#include <limits>

namespace zz {
namespace {

void ApplyCharacter(std::u16string& text, int32_t character) {
  if (character == kBackspaceCharacter) {
    if (!text.empty()) text.pop_back();
  } else if (character >= 32 && character <= 126) {
    text.push_back(static_cast<char16_t>(character));
  }
}

struct ArrowStep {
  VirtualKey key;
  decltype(TitleState::layerX) TitleState::*axis;
  int32_t step;
};

// In the order the arrows are asked: each query may switch the current layer.
constexpr std::array<ArrowStep, 4> kArrowSteps = {{
    {kVkDown, &TitleState::layerY, kMovementStep},
    {kVkUp, &TitleState::layerY, -kMovementStep},
    {kVkRight, &TitleState::layerX, kMovementStep},
    {kVkLeft, &TitleState::layerX, -kMovementStep},
}};

}  // namespace

int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + int64_t{b};
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

// Every query may run the command keys, which may switch the current layer: read it afresh
// after each one.
void ApplyTextEntryAndMovement(TitleState& s, KeyboardLayer& keyboard) {
  const int32_t character = keyboard.NextCharacter();
  ApplyCharacter(s.layerText[static_cast<std::size_t>(s.currentLayer)], character);

  for (const ArrowStep& arrow : kArrowSteps) {
    if (keyboard.KeyHit(arrow.key) == 0) continue;
    auto& position = (s.*arrow.axis)[static_cast<std::size_t>(s.currentLayer)];
    position = SaturatingAdd(position, arrow.step);
  }
}

}  // namespace zz
