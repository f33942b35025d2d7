// A face file replaced under the running card by tens of megabytes of something else: the line
// of that face is drawn in the built-in font, the card answers keys, and the file is read once,
// not again every second while it stays as it is; a face put back is taken up. The program finds
// its faces through a fontconfig configuration of the test's own, in a private folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "e2e/program_test.h"
#include "e2e/temp_file.h"

namespace zz::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemFaces = "/usr/share/fonts/truetype/liberation2/";
constexpr std::size_t kBrokenBytes = 40u << 20;

// Arial and its bold (Arial Black's stand-in) as Liberation Sans; the other faces are missing.
class PrivateFaces {
 public:
  PrivateFaces() : folder_("zizezed-faces") {
    fs::create_directory(faces());
    for (const char* name : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"})
      fs::copy_file(std::string(kSystemFaces) + name, faces() + "/" + name);
    std::ofstream(configuration()) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                   << "<fontconfig><dir>" << faces() << "</dir><cachedir>" << folder_.path()
                                   << "/cache</cachedir></fontconfig>\n";
  }

  std::string configuration() const { return folder_.path() + "/fonts.conf"; }
  std::string arial() const { return faces() + "/LiberationSans-Regular.ttf"; }

  // Replaced as an update replaces a file: written beside it, then renamed over it.
  void ReplaceArial(const std::string& contents) const {
    const std::string next = faces() + "/next";
    std::ofstream(next, std::ios::binary) << contents;
    fs::rename(next, arial());
  }

 private:
  std::string faces() const { return folder_.path() + "/faces"; }
  TempFolder folder_;
};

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
  SessionOptions Options() const override {
    return {.program = {.environment = {{"FONTCONFIG_FILE", faces_.configuration()}}}};
  }

  PrivateFaces faces_;
};

TEST_F(BrokenFace, IsReadOnceWhileItStaysBrokenAndTakenUpOnceRepaired) {
  ASSERT_TRUE(session().StartTitle()) << Seen();
  ASSERT_TRUE(SubtitleInItsFace(session().Capture())) << Seen();
  const std::string face = Contents(faces_.arial());
  faces_.ReplaceArial(NoFace());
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
  faces_.ReplaceArial(face);
  EXPECT_TRUE(session().WaitForScreen(SubtitleInItsFace)) << Seen();
  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
