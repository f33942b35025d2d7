/*
 * Tests that the text DeviceAnswer writes and ReadDeviceAnswer's reading agree. An answer is
 * written, split into lines up to kAnswerEnd, and read back to the same optional
 * AcceleratedDevice. Line breaks inside names become spaces, and lines without a name, or with
 * unknown words, read as no device.
 */
#include "display/video/device_answer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zz {
namespace {

// The lines of an answer as the program reads them: split at newlines, up to the last line.
std::vector<std::string> LinesBeforeTheEnd(const std::string& answer) {
  std::vector<std::string> lines;
  std::istringstream text(answer);
  for (std::string line; std::getline(text, line);) {
    // Stops at the end line; text that runs out without one fails the test.
    if (line == kAnswerEnd) return lines;
    lines.push_back(line);
  }
  ADD_FAILURE() << "no last line in " << answer;
  return lines;
}

class DeviceAnswerRoundTrip : public testing::TestWithParam<std::optional<AcceleratedDevice>> {};

TEST_P(DeviceAnswerRoundTrip, ReadsBackWhatWasTold) {
  // std::nullopt also has to round-trip, so an answer that tells no device must read back as none.
  EXPECT_EQ(ReadDeviceAnswer(LinesBeforeTheEnd(DeviceAnswer(GetParam()))), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceAnswerRoundTrip,
    testing::Values(std::nullopt, AcceleratedDevice{.name = "llvmpipe (LLVM 15.0.6, 256 bits)"},
                    AcceleratedDevice{"Microsoft Basic Render Driver", 0x1414, true, "GDI Generic"},
                    AcceleratedDevice{"NVIDIA GeForce GTX 470", 0x10de, false,
                                      "llvmpipe (LLVM 15.0.6, 256 bits)"},
                    AcceleratedDevice{"", 0, false, ""}));

TEST(DeviceAnswer, ANameOverSeveralLinesIsToldOnOne) {
  const std::string answer =
      DeviceAnswer(AcceleratedDevice{"Card\nvendor 1414", std::nullopt, false, "GL\r\nx"});
  // Each of the \r and \n becomes one space, which is why "GL\r\nx" gives two spaces.
  EXPECT_EQ(answer, "name Card vendor 1414\nopengl GL  x\nend\n");
  EXPECT_EQ(ReadDeviceAnswer(LinesBeforeTheEnd(answer)),
            (AcceleratedDevice{"Card vendor 1414", std::nullopt, false, "GL  x"}));
}

TEST(DeviceAnswer, FactsWithoutANameAndUnknownLinesTellNoDevice) {
  EXPECT_EQ(ReadDeviceAnswer({"vendor 1414", "software adapter", "opengl GDI Generic"}), std::nullopt);
  EXPECT_EQ(ReadDeviceAnswer({"answered", "device llvmpipe"}), std::nullopt);
  // A vendor that is not hex leaves vendorId unset but keeps the named device.
  EXPECT_EQ(ReadDeviceAnswer({"name Card", "vendor not-hex"}), (AcceleratedDevice{.name = "Card"}));
}

}  // namespace
}  // namespace zz
