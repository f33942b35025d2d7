// The program's window unmapped and mapped again by another client, with no window manager:
// the splash is on the screen again and the window takes the keyboard back.
#include <gtest/gtest.h>

#include "e2e/program_test.h"

// Last: Xlib's macros (None, Status...) would break the headers above.
#include <X11/Xlib.h>

namespace zz::e2e {
namespace {

// Another client that hides the window holding the focus and shows it again.
class Remapper {
 public:
  explicit Remapper(const std::string& name) : display_(XOpenDisplay(name.c_str())) {}
  ~Remapper() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  Remapper(const Remapper&) = delete;
  Remapper& operator=(const Remapper&) = delete;

  bool open() const { return display_ != nullptr; }
  ::Window Focus() {
    ::Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(display_, &focus, &revertTo);
    return focus;
  }
  void Unmap(::Window window) {
    XUnmapWindow(display_, window);
    XSync(display_, False);
  }
  void Map(::Window window) {
    XMapWindow(display_, window);
    XSync(display_, False);
  }

 private:
  ::Display* display_;
};

bool DesktopShows(const ScreenImage& screen) {
  return screen.CountOther(kBlack, screen.Rows(kSplashLines.back().y + kSplashBandHeight, kCardBottom)) > 0;
}

using Remapped = ProgramTest;

TEST_F(Remapped, TheSplashComesBackAndTakesTheKeyboard) {
  ASSERT_TRUE(session().WaitForSplash()) << Seen();
  Remapper other(session().server().display());
  ASSERT_TRUE(other.open());
  const ::Window window = other.Focus();

  other.Unmap(window);
  ASSERT_TRUE(session().WaitForScreen(DesktopShows)) << "the window did not go: " << Seen();
  other.Map(window);
  EXPECT_TRUE(session().WaitForScreen([](const ScreenImage& s) {
    return SplashShown(s) && !DesktopShows(s);
  })) << "the splash did not come back: "
      << Seen();
  EXPECT_TRUE(WaitUntil([&] { return other.Focus() == window; })) << "the window did not take the keyboard";

  keys().Tap("space");
  ASSERT_TRUE(session().WaitForScreen(InitialCardShown)) << Seen();
  other.Unmap(window);
  other.Map(window);
  ASSERT_TRUE(WaitUntil([&] { return other.Focus() == window; })) << "the window did not take the keyboard";
  keys().Tap("Escape");
  ASSERT_TRUE(program().WaitForEnd(kDefaultDeadline)) << "ESC did not reach the card";
  EXPECT_EQ(program().exitStatus(), 0);
}

}  // namespace
}  // namespace zz::e2e
