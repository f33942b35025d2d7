// Another program's window over the card closes with the keyboard on nobody (X's focus None, or
// PointerRoot), as when a second program that took the keyboard ends on a desktop without a
// window manager: the card, shown again, takes the keyboard back, and typing works at once. The
// card puts a window over it beneath itself; one that closes from there uncovers nothing, and the
// card takes the keyboard back all the same.
#include <gtest/gtest.h>

#include <ostream>

#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

struct Nobody {
  const char* name;
  bool pointerRoot;   // else None: the covering window held the keyboard, with nobody to fall back to
  bool beneathFirst;  // it closes once the card has put it beneath itself
};

std::ostream& operator<<(std::ostream& out, const Nobody& nobody) {
  return out << nobody.name;
}

class FocusOnNobody : public ProgramTest, public testing::WithParamInterface<Nobody> {};

TEST_P(FocusOnNobody, TheCardShownAgainTakesTheKeyboardBack) {
  const auto card = session().StartTitle();
  ASSERT_TRUE(card) << Seen();
  const auto name = card->InkBounds(kBlack, Layer0Region(*card));
  XClient other(display());
  const WindowId cardWindow = other.FocusedWindow();

  const WindowId cover = other.OpenWindowOver(card->Whole());
  if (GetParam().beneathFirst) {
    ASSERT_TRUE(WaitUntil([&] { return other.StackingPlace(cover) < other.StackingPlace(cardWindow); }))
        << "the window over the card stays above it";
  }
  if (GetParam().pointerRoot) {
    other.Focus(kPointerRoot);
  } else {
    other.Focus(cover, /*fallBackToNobody=*/true);
  }
  other.Close(cover);

  EXPECT_TRUE(WaitUntil([&] { return other.FocusedWindow() == cardWindow; }))
      << "the keyboard stays with window " << other.FocusedWindow();
  keys().Type("X");
  EXPECT_TRUE(session().WaitForScreen([&](const ScreenImage& s) {
    return s.InkBounds(kBlack, Layer0Region(s)) != name;
  })) << "typing does not reach the card: "
      << Seen();
  EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Focus, FocusOnNobody,
                         testing::Values(Nobody{"none", false, false}, Nobody{"pointer_root", true, false},
                                         Nobody{"none_from_beneath", false, true}),
                         [](const testing::TestParamInfo<Nobody>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zz::e2e
