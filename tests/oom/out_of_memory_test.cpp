// Memory that runs out in the middle of a show: a font, a glyph image, a kept line or a texture
// that cannot be made is not drawn that frame, the frame loop goes on, and once memory is back the
// frame is the one a fresh display draws for the same state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/offscreen_card.h"
#include "oom/failing_allocations.h"
#include "screen/frame.h"
#include "screen/program_main.h"
#include "support/manual_clock.h"
#include "support/test_fonts.h"
#include "support/title_rig.h"

namespace zz {
namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 360;

struct Screen {
  Screen() : display(OffscreenCard::Open(kWidth, kHeight, clock)) { display->SetAlphaBlending(); }
  // The text in each font, one line under the other, and in the built-in font below them.
  void Draw(const std::shared_ptr<SizedFont>& large, const std::shared_ptr<SizedFont>& small,
            std::u16string_view text) {
    display->SetClearColour(0, 0, 80);
    display->StartFrame();
    display->SetDrawColour(255, 255, 0);
    display->SelectFont(large);
    display->DrawString(text, 10, 20);
    display->SelectFont(small);
    display->DrawString(text, 10, 120);
    display->SelectFont(nullptr);
    display->DrawString(text, 10, 250);
    display->Present();
  }

  test::ManualClock clock;
  std::unique_ptr<OffscreenCard> display;
};

constexpr std::u16string_view kText = u"Show goes on: 0123 xyz @&";

// Each allocation of a frame (a font, a glyph image, a line layout, a kept line, the frame's
// record) fails in turn, with every one after it: the frames go on, and once memory is back the
// frame is a fresh display's.
TEST(OutOfMemory, WhateverCannotBeMadeComesBackOnceMemoryIs) {
  const std::string sans = test::kSans;  // made before memory runs out
  Screen fresh;
  fresh.Draw(fresh.display->LoadFont(sans, 48), fresh.display->LoadFont(sans, 36), kText);
  const std::vector<uint32_t> expected = fresh.display->ReadPixels();
  for (long allowed = 0;; ++allowed) {
    SCOPED_TRACE("allocations allowed: " + std::to_string(allowed));
    Screen screen;
    const auto kept = screen.display->LoadFont(sans, 48);
    ASSERT_NE(kept, nullptr);
    screen.Draw(kept, nullptr, u"Ab");
    const long before = test::FailingAllocations::failures();
    {
      const test::FailingAllocations failing(allowed);
      screen.Draw(kept, nullptr, kText);  // glyphs not made yet, a line not kept yet
      screen.Draw(kept, screen.display->LoadFont(sans, 36), kText);
    }
    screen.Draw(kept, screen.display->LoadFont(sans, 36), kText);
    EXPECT_EQ(screen.display->ReadPixels(), expected);
    if (test::FailingAllocations::failures() == before || HasFailure()) break;
  }
}

TEST(OutOfMemory, TheMainLoopGoesOn) {
  test::TitleRig rig;
  rig.state.fontFaces = {test::kSans, test::kSansBold, test::kMono,
                         test::kSans, test::kSansBold, test::kMono};
  Screen screen;
  const auto helpFont = screen.display->LoadFont(test::kSans, rig.state.fontSizes[1]);
  ASSERT_TRUE(RunPass(rig.state, *screen.display, rig.keyboard, helpFont));
  rig.state.layerText[0] = u"Vorname Name, 2nd take";
  rig.state.layerSizeIndex[1] = 6;
  rig.state.helpShown = 1;
  {
    const test::FailingAllocations failing;
    for (int pass = 0; pass < 3; ++pass)
      EXPECT_TRUE(RunPass(rig.state, *screen.display, rig.keyboard, helpFont));
  }
  ASSERT_TRUE(RunPass(rig.state, *screen.display, rig.keyboard, helpFont));

  Screen fresh;
  ComposeFrame(rig.state, *fresh.display, fresh.display->LoadFont(test::kSans, rig.state.fontSizes[1]));
  EXPECT_EQ(screen.display->ReadPixels(), fresh.display->ReadPixels());
}

}  // namespace
}  // namespace zz
