#include "process/report.h"

#include <gtest/gtest.h>

#include <string>

namespace zz {
namespace {

std::string Reported(std::string_view words) {
  testing::internal::CaptureStderr();
  Report(words);
  return testing::internal::GetCapturedStderr();
}

TEST(Report, SaysOneLineUnderTheProgramsName) {
  EXPECT_EQ(Reported("the X server refused a request"), "zizezed: the X server refused a request\n");
  EXPECT_EQ(Reported(""), "zizezed: \n");
}

// Longer than the room for one write, and ending right at its edge: nothing is lost or doubled.
TEST(Report, ALineLongerThanOneWriteArrivesWhole) {
  for (const std::size_t length : {1014u, 1015u, 1016u, 3000u}) {
    const std::string words(length, 'x');
    EXPECT_EQ(Reported(words), "zizezed: " + words + "\n") << length;
  }
}

}  // namespace
}  // namespace zz
