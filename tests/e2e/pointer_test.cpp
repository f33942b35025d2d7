// The mouse pointer on air: moved to the middle of the card and hidden there, since the mixer
// would key an arrow over the show; it shows again once the program has ended.
#include <gtest/gtest.h>

#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

using Pointer = ProgramTest;

TEST_F(Pointer, HiddenInTheMiddleOfTheCardAndShownAgainAtTheEnd) {
  // A connection of the test's own that looks at the pointer as the X server shows it.
  XClient pointer(display());
  ASSERT_GT(pointer.VisiblePointerPixels(), 0) << "the desktop's own pointer shows before the program";

  ASSERT_TRUE(session().StartTitle()) << Seen();
  EXPECT_EQ(pointer.PointerPosition(), std::make_pair(kDefaultWidth / 2, kDefaultHeight / 2));
  EXPECT_EQ(pointer.VisiblePointerPixels(), 0) << "the pointer shows over the card";

  EndWithEscape();
  EXPECT_TRUE(WaitUntil([&] { return pointer.VisiblePointerPixels() > 0; })) << "the pointer stays hidden";
}

}  // namespace
}  // namespace zz::e2e
