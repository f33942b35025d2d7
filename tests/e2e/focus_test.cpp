// Input focus taken away by another window and given back: meanwhile the keys go to that window,
// the card stays on the screen as it was, and once the focus is back typing works at once. A key
// sent the moment X gives the window the focus is typed, though SDL may tell the program of that
// focus up to 200 ms later (when it comes soon after a change of the display mode) and pass the
// key on first.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

int ChangedPixels(const ScreenImage& a, const ScreenImage& b, int top, int bottom) {
  int changed = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < a.width(); ++x) changed += a.At(x, y) == b.At(x, y) ? 0 : 1;
  }
  return changed;
}

class Focus : public ProgramTest {};

TEST_F(Focus, LostAndRegainedTheCardStaysAndTypingWorksAtOnce) {
  const auto card = session().StartTitle();
  ASSERT_TRUE(card) << Seen();
  const auto name = card->InkBounds(kBlack, Layer0Region(*card));

  // Another client's window, which hides nothing of the card.
  XClient other(display());
  const WindowId otherWindow = other.OpenCornerWindow();
  const WindowId programWindow = other.FocusedWindow();
  other.Focus(otherWindow);
  ASSERT_EQ(other.FocusedWindow(), otherWindow);

  keys().Type("Q");
  EXPECT_TRUE(WaitUntil([&] { return other.KeyPressesReceived() > 0; }))
      << "the key did not go to the other window";
  // Give the program time to draw whatever it would; the card must not change, go or shrink.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const ScreenImage away = session().Capture();
  EXPECT_TRUE(program().Running());
  EXPECT_EQ(ChangedPixels(*card, away, kLayer0Top, kCardBottom), 0);

  other.Focus(programWindow);
  ASSERT_EQ(other.FocusedWindow(), programWindow);
  keys().Type("X");
  const auto typed = session().WaitForScreen(
      [&](const ScreenImage& s) { return s.InkBounds(kBlack, Layer0Region(s)) != name; });
  ASSERT_TRUE(typed) << "typing after the focus came back did not show: " << Seen();
  // Only the X was added: the Q typed elsewhere never reached the card.
  keys().Tap("BackSpace");
  EXPECT_TRUE(session().WaitForScreen([&](const ScreenImage& s) {
    return s.InkBounds(kBlack, Layer0Region(s)) == name;
  })) << Seen();
}

// Another window has the keyboard; the splash is hidden and shown again, and takes the keyboard
// back as it takes full screen again, which SDL counts as a change of the display mode. Characters
// typed on the splash wait there for SPACE: twelve BACKSPACEs sent the moment X gives the window
// the focus take "Vorname Name" away.
TEST_F(Focus, KeysSentTheMomentTheWindowHasTheFocusAreTyped) {
  ASSERT_TRUE(session().WaitForSplash()) << Seen();
  XClient other(display());
  const WindowId otherWindow = other.OpenCornerWindow();
  const WindowId programWindow = other.FocusedWindow();
  other.Focus(otherWindow);
  other.Unmap(programWindow);
  other.Map(programWindow);
  ASSERT_TRUE(WaitUntil([&] { return other.FocusedWindow() == programWindow; }))
      << "the window did not take the keyboard back";

  for (int i = 0; i < 12; ++i) keys().Tap("BackSpace");
  keys().Tap("space");
  EXPECT_TRUE(session().WaitForScreen([](const ScreenImage& s) {
    return s.Count(kLightBlue, Layer1Region(s)) > 0 && !s.InkBounds(kBlack, Layer0Region(s));
  })) << "keys were lost: "
      << Seen();
  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
