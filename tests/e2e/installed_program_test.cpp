// The program as a desktop sees it once installed: a window that names itself and carries its
// icon, and one short session from the splash to ESC. The package's check runs these against
// the unpacked binary (ZZ_PROGRAM), so a package that does not run fails the suite.
#include <gtest/gtest.h>

#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

using InstalledProgram = ProgramTest;

TEST_F(InstalledProgram, WindowIsNamedAfterTheProgramAndCarriesItsIcon) {
  ASSERT_TRUE(session().WaitForSplash()) << Seen();
  const auto identity = keys().IdentityOfProcessWindow(program().pid());
  ASSERT_TRUE(identity) << "no top-level window with the program's _NET_WM_PID";
  EXPECT_EQ(identity->name, "zizezed");
  EXPECT_EQ(identity->className, "zizezed") << "the desktop entry's StartupWMClass";

  // The icon's frame at its corner, its white name line across the middle of its lower half.
  const int size = identity->iconWidth;
  ASSERT_GE(size, 16);
  ASSERT_EQ(identity->iconHeight, size);
  const auto pixel = [&](int x, int y) { return identity->iconPixels[y * size + x]; };
  EXPECT_EQ(pixel(0, 0), 0xff26303au);
  EXPECT_EQ(pixel(size / 2, size * 9 / 16), 0xffffffffu);
}

TEST_F(InstalledProgram, RunsFromTheSplashThroughTypingToEscape) {
  const auto card = session().StartTitle();
  ASSERT_TRUE(card) << Seen();
  const auto name = card->InkBounds(kBlack, Layer0Region(*card));
  ASSERT_TRUE(name) << Seen();
  keys().Type("W");
  const auto typed = session().WaitForScreen([&](const ScreenImage& screen) {
    const auto now = screen.InkBounds(kBlack, Layer0Region(screen));
    return now && now->left == name->left && now->right > name->right + 10;
  });
  EXPECT_TRUE(typed) << "no W after the name: " << Seen();
  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
