// A face file changed on disk while fonts from it are kept: truncated, overwritten in place with
// another face, deleted. A kept font goes on drawing from the bytes it was loaded from, new
// glyphs included, and a font loaded afterwards comes from the file as it is now; every frame is
// the one a fresh display draws from those same bytes.
#include "display/fonts/face_file_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "display/offscreen_card.h"
#include "support/manual_clock.h"
#include "support/bytes_read.h"
#include "support/scratch_dir.h"
#include "support/test_fonts.h"

namespace zz {
namespace {

namespace fs = std::filesystem;

using test::kMono;
using test::kSans;
constexpr int32_t kWidth = 420;
constexpr int32_t kHeight = 120;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Written in place, as `cp` and `truncate` do: the same file, other bytes.
void Rewrite(const std::string& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

// A private copy of a face, for the test to change under the fonts loaded from it.
class ScratchFace {
 public:
  ScratchFace() { fs::copy_file(kSans, path()); }
  std::string path() const { return (folder_.path() / "face.ttf").string(); }

 private:
  test::ScratchDir folder_;
};

struct Screen {
  Screen() : display(OffscreenCard::Open(kWidth, kHeight, clock)) { display->SetAlphaBlending(); }
  std::vector<uint32_t> Draw(const std::shared_ptr<SizedFont>& font, std::u16string_view text) {
    display->SetClearColour(0, 0, 80);
    display->StartFrame();
    display->SelectFont(font);
    display->SetDrawColour(255, 255, 0);
    display->DrawString(text, 10, 20);
    return display->ReadPixels();
  }
  // The frame of a display that has drawn nothing before, with a font loaded from `path` now.
  static std::vector<uint32_t> Fresh(const std::string& path, int32_t size, std::u16string_view text) {
    Screen fresh;
    return fresh.Draw(fresh.display->LoadFont(path, size), text);
  }

  test::ManualClock clock;
  std::unique_ptr<OffscreenCard> display;
};

struct Change {
  const char* name;
  std::function<void(const std::string&)> apply;
  bool loadsAfterwards;  // whether a font loaded from the file after the change is a font
};

class FaceFileCopyChange : public testing::TestWithParam<Change> {};

TEST_P(FaceFileCopyChange, KeptFontsDrawFromTheirBytesAndNewOnesFromTheFileAsItIsNow) {
  const ScratchFace face;
  Screen screen;
  const auto kept = screen.display->LoadFont(face.path(), 48);
  ASSERT_NE(kept, nullptr);
  screen.Draw(kept, u"Ab");

  GetParam().apply(face.path());
  // Glyphs the kept font has not made yet, from tables it has not read yet.
  const std::u16string_view text = u"Ab xyz QW 0123 @&";
  EXPECT_EQ(screen.Draw(kept, text), Screen::Fresh(kSans, 48, text));
  EXPECT_EQ(screen.Draw(screen.display->LoadFont(face.path(), 48), text), Screen::Fresh(kSans, 48, text));

  const auto later = screen.display->LoadFont(face.path(), 36);
  EXPECT_EQ(later != nullptr, GetParam().loadsAfterwards);
  EXPECT_EQ(screen.Draw(later, text), Screen::Fresh(face.path(), 36, text));
}

INSTANTIATE_TEST_SUITE_P(
    OnDisk, FaceFileCopyChange,
    testing::Values(Change{"Truncated", [](const std::string& path) { fs::resize_file(path, 4096); }, false},
                    Change{"OverwrittenWithAnotherFace",
                           [](const std::string& path) { Rewrite(path, Contents(kMono)); }, true},
                    Change{"Deleted", [](const std::string& path) { fs::remove(path); }, false}),
    [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST(FaceFileCopy, OneCopyPerFileStateHeldByItsUsers) {
  const ScratchFace face;
  const auto first = ReadFaceFile(face.path());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::string(first->begin(), first->end()), Contents(kSans));
  EXPECT_EQ(ReadFaceFile(face.path()), first);  // the same copy for another size

  Rewrite(face.path(), Contents(kMono));
  const auto second = ReadFaceFile(face.path());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(std::string(second->begin(), second->end()), Contents(kMono));
  EXPECT_EQ(std::string(first->begin(), first->end()), Contents(kSans));  // its holders' bytes stay

  for (const std::string unreadable : {"/nonexistent/face.ttf", "/proc/self/mem", "/tmp"}) {
    SCOPED_TRACE(unreadable);
    EXPECT_EQ(ReadFaceFile(unreadable), nullptr);
  }
}

// Turned down from its size: not a byte of it is read.
TEST(FaceFileCopy, AFileLargerThanAnyFaceIsNotRead) {
  const test::ScratchDir scratch;
  const std::string path = scratch.Write("huge.ttf", "");
  fs::resize_file(path, 65u << 20);
  const int64_t before = test::BytesRead();
  ASSERT_GE(before, 0);
  EXPECT_EQ(ReadFaceFile(path), nullptr);
  EXPECT_LT(test::BytesRead() - before, 1 << 20);
}

}  // namespace
}  // namespace zz
