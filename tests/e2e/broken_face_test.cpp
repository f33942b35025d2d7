// A face file replaced under the running card by tens of megabytes of something else: the line
// of that face is drawn in the built-in font, the card answers keys, and the file is read once,
// not again every second while it stays as it is; a face put back is taken up. The program finds
// its faces through a fontconfig configuration of the test's own, in a private folder.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "e2e/harness/private_faces.h"
#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

constexpr std::size_t kBrokenBytes = 40u << 20;
constexpr const char* kArial = "LiberationSans-Regular.ttf";

std::string NoFace() {
  std::mt19937 noise(7);
  std::string bytes(kBrokenBytes, '\0');
  for (char& byte : bytes) byte = static_cast<char>(noise());
  return bytes;
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes the process has had from read calls so far (`rchar` of /proc/PID/io).
long long BytesRead(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long long value = -1;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return -1;
}

// "Untertitel" in the built-in font is 10 characters of 8 pixels; in the face it is wider at
// every size from 24 pixels. Its fully covered pixels are exactly its colour on any background.
bool SubtitleInBuiltinFont(const ScreenImage& screen) {
  const auto ink = screen.BoundsOf(kLightBlue, Layer1Region(screen));
  return ink && ink->width() <= 80;
}

bool SubtitleInItsFace(const ScreenImage& screen) {
  const auto ink = screen.BoundsOf(kLightBlue, Layer1Region(screen));
  return ink && ink->width() > 80;
}

class BrokenFace : public ProgramTest {
 protected:
  SessionOptions Options() const override { return {.program = {.environment = faces_.environment()}}; }

  // Arial and its bold (Arial Black's stand-in); the other faces are missing.
  PrivateFaces faces_{kArial, "LiberationSans-Bold.ttf"};
};

TEST_F(BrokenFace, IsReadOnceWhileItStaysBrokenAndTakenUpOnceRepaired) {
  ASSERT_TRUE(session().StartTitle()) << Seen();
  ASSERT_TRUE(SubtitleInItsFace(session().Capture())) << Seen();
  const std::string face = Contents(faces_.Face(kArial));
  faces_.Replace(kArial, NoFace());
  // The subtitle at another size: a font not kept, so loaded from the file as it is now.
  keys().Chord({"Control_L"}, "1");
  keys().Chord({"Control_L"}, "s");
  ASSERT_TRUE(session().WaitForScreen(SubtitleInBuiltinFont)) << Seen();

  // Three looks at the file, each of which read it whole before.
  const long long before = BytesRead(program().pid());
  ASSERT_GE(before, 0);
  const auto read = [&] { return BytesRead(program().pid()) - before; };
  EXPECT_FALSE(WaitUntil([&] { return read() >= static_cast<long long>(kBrokenBytes / 2); }, 3500ms))
      << read() << " bytes read";

  keys().Chord({"Control_L"}, "b");
  EXPECT_TRUE(session().WaitForScreen([](const ScreenImage& s) { return s.At(0, 0) == kWhite; })) << Seen();
  faces_.Replace(kArial, face);
  EXPECT_TRUE(session().WaitForScreen(SubtitleInItsFace)) << Seen();
  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
