// Font files that cannot be used, loaded as the display loads them: each loads as none and the
// text is drawn in the built-in font at its position; every font fixture (the fuzzer's past
// failures among them) loads and draws without harm. And the loader's bound on the fonts it keeps.
#include "display/fonts/font_loader.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "display/offscreen_card.h"
#include "support/manual_clock.h"
#include "support/scratch_dir.h"
#include "support/test_fonts.h"

namespace zz {
namespace {

namespace fs = std::filesystem;

using test::kFontFixtures;
using test::kSans;
constexpr uid_t kNobody = 65534;

class FontLoaderMalformedFont : public testing::Test {
 protected:
  void SetUp() override {
    display = OffscreenCard::Open(200, 80, clock);
    ASSERT_NE(display, nullptr);
    display->SetAlphaBlending();
  }

  std::vector<uint32_t> Draw(const std::shared_ptr<SizedFont>& font) {
    display->SetClearColour(0, 0, 255);
    display->StartFrame();
    display->SelectFont(font);
    display->SetDrawColour(255, 255, 0);
    display->DrawString(u"Show goes on", 13, 21);
    return display->ReadPixels();
  }

  // The load yields none, and the line comes out exactly as the built-in font draws it.
  void ExpectBuiltInFont(const std::string& path) {
    const auto font = display->LoadFont(path, 48);
    EXPECT_EQ(font, nullptr);
    const std::vector<uint32_t> builtIn = Draw(nullptr);
    ASSERT_NE(std::count(builtIn.begin(), builtIn.end(), 0xFFFF00u), 0);
    EXPECT_EQ(Draw(font), builtIn);
  }

  test::ManualClock clock;
  std::unique_ptr<OffscreenCard> display;
  test::ScratchDir scratch;
};

TEST_F(FontLoaderMalformedFont, UnusableFilesDrawInTheBuiltInFont) {
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"empty file", scratch.Write("empty.ttf", "")},
      {"truncated face", scratch.Truncated(kSans, 20000, "truncated.ttf")},
      {"directory", scratch.path().string()},
      {"not a font", scratch.Write("notes.ttf", "Titles for tonight:\nJane Doe, Reporter\n")},
      {"no Unicode character map", (kFontFixtures / "no-unicode-map.bdf").string()},
      {"reads fail", "/proc/self/mem"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBuiltInFont(c.path);
  }
}

TEST_F(FontLoaderMalformedFont, AFileWithoutReadPermissionDrawsInTheBuiltInFont) {
  const std::string path = scratch.Truncated(kSans, 1 << 20, "unreadable.ttf");
  fs::permissions(path, fs::perms::none);
  if (access(path.c_str(), R_OK) != 0) {
    ExpectBuiltInFont(path);
    return;
  }
  // Permission bits do not stop the superuser: look again as an ordinary user, in a child.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0 || access(path.c_str(), R_OK) == 0) _exit(2);
    const auto font = display->LoadFont(path, 48);
    _exit(font == nullptr && Draw(font) == Draw(nullptr) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot become an ordinary user to lose the permission";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unreadable file did not draw in the built-in font";
}

// Replays every font fixture, including each input the font fuzzer once failed on, through the
// same load and draw as the fuzzer; the sanitizer builds catch what a plain run would not.
TEST_F(FontLoaderMalformedFont, EveryFontFixtureLoadsAndDrawsWithoutHarm) {
  std::u16string text;
  for (char16_t c = 0; c < 0x250; c += 7) text.push_back(c);
  text += u"\u20AC\u4E2D\uE000\uFFFD\uFFFF";
  text.push_back(static_cast<char16_t>(0xD800));
  int32_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kFontFixtures)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    for (const int32_t size : {1, 12, 24, 82, 400}) {
      const auto font = display->LoadFont(entry.path().string(), size);
      display->SelectFont(font);
      display->DrawString(text, 3, 4);
      display->DrawString(text, -100, 70);
    }
    display->Present();
  }
  EXPECT_GE(files, 2);
}

// The loader's bound: at most kMostFonts fonts kept, the one used longest ago leaving first; a
// font let go of stays whole for whoever still holds it.
class FontLoaderKept : public testing::Test {
 protected:
  static constexpr int32_t kFirstSize = 10;

  test::ManualClock clock;
  FontLoader loader{clock};
};

TEST_F(FontLoaderKept, TheFontUsedLongestAgoLeavesForTheOneTooMany) {
  std::vector<std::shared_ptr<SizedFont>> fonts;
  for (std::size_t i = 0; i < FontLoader::kMostFonts; ++i) {
    fonts.push_back(loader.Load(kSans, kFirstSize + static_cast<int32_t>(i)));
    ASSERT_NE(fonts.back(), nullptr);
  }
  for (std::size_t i = 0; i < FontLoader::kMostFonts; ++i)
    EXPECT_EQ(loader.Load(kSans, kFirstSize + static_cast<int32_t>(i)), fonts[i]) << i;
  // The first used again: the second is now the one used longest ago.
  EXPECT_EQ(loader.Load(kSans, kFirstSize), fonts[0]);

  const auto other = loader.Load(test::kMono, kFirstSize);  // another file at a size in use
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, fonts[0]);
  EXPECT_EQ(loader.Load(test::kMono, kFirstSize), other);
  EXPECT_EQ(loader.Load(kSans, kFirstSize), fonts[0]);
  for (std::size_t i = 2; i < FontLoader::kMostFonts; ++i)
    EXPECT_EQ(loader.Load(kSans, kFirstSize + static_cast<int32_t>(i)), fonts[i]) << i;

  const auto again = loader.Load(kSans, kFirstSize + 1);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->serial(), fonts[1]->serial()) << "kept past the bound";
  const ScreenSize screen{400, 100};
  const auto byItsUser = fonts[1]->Place(u"Kept by its user", 2, 3, screen);
  EXPECT_FALSE(byItsUser->glyphs.empty());
  EXPECT_EQ(byItsUser->glyphs, again->Place(u"Kept by its user", 2, 3, screen)->glyphs);
}

// However many fonts are asked for, the loader holds no more than the bound: the last ones.
TEST_F(FontLoaderKept, HoldsNoMoreFontsThanTheBound) {
  constexpr std::size_t kAsked = 3 * FontLoader::kMostFonts;
  std::vector<std::weak_ptr<SizedFont>> loaded;
  for (std::size_t i = 0; i < kAsked; ++i) {
    const auto font = loader.Load(kSans, kFirstSize + static_cast<int32_t>(i));
    ASSERT_NE(font, nullptr);
    loaded.push_back(font);
  }
  for (std::size_t i = 0; i < kAsked; ++i)
    EXPECT_EQ(loaded[i].expired(), i < kAsked - FontLoader::kMostFonts) << i;
}

}  // namespace
}  // namespace zz
