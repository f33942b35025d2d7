// The mouse pointer on air: moved to the middle of the card and hidden there, since the mixer
// would key an arrow over the show; it shows again once the program has ended.
#include <gtest/gtest.h>

#include "e2e/program_test.h"

// Last: Xlib's macros (None, Status...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace zz::e2e {
namespace {

// A connection of the test's own that looks at the pointer as the X server shows it.
class PointerWatch {
 public:
  explicit PointerWatch(const std::string& name) : display_(XOpenDisplay(name.c_str())) {}
  ~PointerWatch() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  PointerWatch(const PointerWatch&) = delete;
  PointerWatch& operator=(const PointerWatch&) = delete;

  bool open() const { return display_ != nullptr; }
  // Pixels of the pointer's image that are not fully transparent.
  int VisiblePixels() {
    XFixesCursorImage* image = XFixesGetCursorImage(display_);
    if (image == nullptr) return -1;
    int visible = 0;
    for (int i = 0; i < image->width * image->height; ++i) visible += (image->pixels[i] >> 24) != 0 ? 1 : 0;
    XFree(image);
    return visible;
  }
  std::pair<int, int> Position() {
    ::Window root = 0, child = 0;
    int x = 0, y = 0, windowX = 0, windowY = 0;
    unsigned mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &windowX, &windowY, &mask);
    return {x, y};
  }

 private:
  ::Display* display_;
};

using Pointer = ProgramTest;

TEST_F(Pointer, HiddenInTheMiddleOfTheCardAndShownAgainAtTheEnd) {
  PointerWatch pointer(session().server().display());
  ASSERT_TRUE(pointer.open());
  ASSERT_GT(pointer.VisiblePixels(), 0) << "the desktop's own pointer shows before the program";

  ASSERT_TRUE(session().StartTitle()) << Seen();
  EXPECT_EQ(pointer.Position(), std::make_pair(kDefaultWidth / 2, kDefaultHeight / 2));
  EXPECT_EQ(pointer.VisiblePixels(), 0) << "the pointer shows over the card";

  keys().Tap("Escape");
  ASSERT_TRUE(program().WaitForEnd(kDefaultDeadline));
  EXPECT_EQ(program().exitStatus(), 0);
  EXPECT_TRUE(WaitUntil([&] { return pointer.VisiblePixels() > 0; })) << "the pointer stays hidden";
}

}  // namespace
}  // namespace zz::e2e
