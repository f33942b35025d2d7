/*
 * Tests applying a CardChange to a TitleState. AppliedChange must set exactly the fields a change
 * holds, TakeLines must fill both layer texts, and SameCard must notice a change to any single
 * per-layer or card-wide value.
 */
#include "control/card_change.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

TitleState InitialState() {
  TitleState state;
  SetUpTitleState(state, {"a", "b", "c", "d", "e", "f"});
  return state;
}

TEST(CardChange, ChangesWhatItGivesAndNothingElse) {
  const TitleState before = InitialState();
  CardChange change;
  change.help = true;
  change.layers[1].colour = 2;
  change.layers[1].text = u"Role";
  const TitleState after = AppliedChange(before, change);
  EXPECT_EQ(after.helpShown, 1);
  EXPECT_EQ(after.layerColourIndex[1], 2);
  EXPECT_EQ(after.layerText[1], u"Role");
  // Built from before with the same three edits, so SameCard fails if AppliedChange touched any
  // other field.
  TitleState expected = before;
  expected.helpShown = 1;
  expected.layerColourIndex[1] = 2;
  expected.layerText[1] = u"Role";
  EXPECT_TRUE(SameCard(after, expected));
  // An empty CardChange must give back the state unchanged.
  EXPECT_TRUE(SameCard(AppliedChange(before, CardChange{}), before));
}

TEST(CardChange, TakingLinesSetsBothTextsAndKeepsTheRest) {
  TitleState before = InitialState();
  // Positions and sizes are moved off their initial values, so a TakeLines that also reset them
  // would be caught.
  before.layerX = {100, -30};
  before.layerSizeIndex = {0, 6};
  const TitleState after = AppliedChange(before, TakeLines({u"Ada Lovelace", u"Analyst"}));
  TitleState expected = before;
  expected.layerText = {u"Ada Lovelace", u"Analyst"};
  EXPECT_TRUE(SameCard(after, expected));
}

TEST(CardChange, SameCardLooksAtEveryValueShown) {
  const TitleState base = InitialState();
  // Each edit moves exactly one field by one step, so SameCard has to compare that field for the
  // edit to be seen.
  std::vector<void (*)(TitleState&)> edits = {
      [](TitleState& s) { s.layerText[1] += u"x"; }, [](TitleState& s) { ++s.layerX[0]; },
      [](TitleState& s) { ++s.layerY[1]; },          [](TitleState& s) { ++s.layerColourIndex[0]; },
      [](TitleState& s) { ++s.layerSizeIndex[1]; },  [](TitleState& s) { ++s.layerFaceIndex[0]; },
      [](TitleState& s) { ++s.currentLayer; },       [](TitleState& s) { ++s.backgroundIndex; },
      [](TitleState& s) { ++s.helpShown; },
  };
  for (std::size_t i = 0; i < edits.size(); ++i) {
    TitleState edited = base;
    edits[i](edited);
    EXPECT_FALSE(SameCard(base, edited)) << "edit " << i;
  }
}

}  // namespace
}  // namespace zz
