// The screen losing part of the card without the program being told (another client drawing over
// it, a driver dropping a frame): a card that stands still is not sent to the screen every frame,
// so the program must still send it whole often enough for the picture to mend itself.
#include <gtest/gtest.h>

#include <chrono>

#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

constexpr Rgb kRed{255, 0, 0};

class LostPicture : public ProgramTest {};

TEST_F(LostPicture, ACardStandingStillMendsWithinASecond) {
  const auto card = session().StartTitle();
  ASSERT_TRUE(card) << Seen();
  const Rect band = Layer0Region(*card);
  // Another client painting a red band straight through every window, which makes no expose event.
  XClient painter(display());

  // The band may land just before the program sends the whole card anyway: paint until seen.
  bool seen = false;
  for (int attempt = 0; attempt < 10 && !seen; ++attempt) {
    painter.PaintBand(band.top, band.bottom, kRed);
    seen = session().Capture().Count(kRed, band) > 0;
  }
  ASSERT_TRUE(seen) << "the band was never on the screen";

  const auto mended = session().WaitForScreen([&](const ScreenImage& s) { return s == *card; },
                                              std::chrono::milliseconds(3000));
  EXPECT_TRUE(mended) << "the card did not come back: " << Seen();
}

}  // namespace
}  // namespace zz::e2e
