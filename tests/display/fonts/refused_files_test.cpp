// A face file that gave no font is not read again while it stays as it was: it is looked at once a
// second, and only a change (rewritten, replaced, made readable, touched, removed, created) lets
// it be tried again. A large file that is no face therefore costs one read, not one a second at
// each size the card asks for.
#include "display/fonts/refused_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "display/fonts/freetype_face.h"
#include "display/offscreen_card.h"
#include "support/manual_clock.h"
#include "support/bytes_read.h"
#include "support/scratch_dir.h"
#include "support/test_fonts.h"

namespace zz {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kLook = RefusedFiles::kLookMilliseconds;

void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

struct Change {
  const char* name;
  bool thereBefore;  // whether the file exists when it fails
  std::function<void(const std::string&)> apply;
  bool triedAgain;  // whether the failure is forgotten at the next look
};

void PrintTo(const Change& change, std::ostream* out) {
  *out << change.name;
}

class RefusedFilesFailedFace : public testing::TestWithParam<Change> {
 protected:
  std::string path() const { return (folder_.path() / "face.ttf").string(); }

 private:
  test::ScratchDir folder_;
};

TEST_P(RefusedFilesFailedFace, IsTriedAgainOnlyOnceTheFileHasChanged) {
  const Change& change = GetParam();
  if (change.thereBefore) WriteFile(path(), "not a face");
  RefusedFiles refused;
  refused.Note(path(), IdentityOfPath(path()), FaceOpening::kEverySize, 5000);

  change.apply(path());
  EXPECT_TRUE(refused.KnownToFail(path(), 24, 5000 + kLook - 1)) << "looked at within the second";
  EXPECT_EQ(refused.KnownToFail(path(), 24, 5000 + kLook), !change.triedAgain);
  // Unchanged since that look: known for as long as it stays so.
  if (!change.triedAgain) {
    EXPECT_TRUE(refused.KnownToFail(path(), 64, 5000 + 60 * kLook));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RefusedFilesFailedFace,
    testing::Values(Change{"Unchanged", true, [](const std::string&) {}, false},
                    Change{"StillMissing", false, [](const std::string&) {}, false},
                    Change{"RewrittenInPlace", true,
                           [](const std::string& path) { WriteFile(path, "not a face either"); }, true},
                    Change{"ReplacedByAnother", true,
                           [](const std::string& path) {
                             WriteFile(path + ".new", "not a face");
                             fs::rename(path + ".new", path);
                           },
                           true},
                    Change{"PermissionsChanged", true,
                           [](const std::string& path) {
                             fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
                           },
                           true},
                    Change{"Touched", true,
                           [](const std::string& path) {
                             fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
                           },
                           true},
                    Change{"Removed", true, [](const std::string& path) { fs::remove(path); }, true},
                    Change{"Created", false, [](const std::string& path) { WriteFile(path, "a"); }, true}),
    [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST(RefusedFiles, AFaceWithFixedSizesRefusesOnlyTheSizesUpToTheOneAsked) {
  const test::ScratchDir scratch;
  const std::string path = scratch.Write("fixed.pcf", "fixed sizes");
  RefusedFiles refused;
  refused.Note(path, IdentityOfPath(path), 24, 0);
  EXPECT_TRUE(refused.KnownToFail(path, 12, 0));
  EXPECT_TRUE(refused.KnownToFail(path, 24, 0));
  EXPECT_FALSE(refused.KnownToFail(path, 36, 0));
  refused.Note(path, IdentityOfPath(path), 36, 0);
  EXPECT_TRUE(refused.KnownToFail(path, 36, 0));
  EXPECT_FALSE(refused.KnownToFail(path, 48, 0));
  EXPECT_FALSE(refused.KnownToFail((scratch.path() / "other.ttf").string(), 12, 0));
}

// Through the display, as the card asks: its fonts at three sizes every frame, for ten seconds.
TEST(RefusedFiles, ALargeFileThatIsNoFaceIsReadOnceWhileItStaysSo) {
  constexpr std::uintmax_t kFileBytes = 20u << 20;
  const test::ScratchDir scratch;
  const std::string path = scratch.Write("arial.ttf", "");
  fs::resize_file(path, kFileBytes);  // zeros: no face
  test::ManualClock clock;
  const auto display = OffscreenCard::Open(64, 64, clock);

  const int64_t start = test::BytesRead();
  ASSERT_GE(start, 0);
  for (int frame = 0; frame < 600; ++frame) {
    for (const int32_t size : {18, 24, 64}) EXPECT_EQ(display->LoadFont(path, size), nullptr);
    clock.Advance(16);
  }
  const int64_t read = test::BytesRead() - start;
  EXPECT_GE(read, static_cast<int64_t>(kFileBytes));
  EXPECT_LT(read, static_cast<int64_t>(kFileBytes + kFileBytes / 2)) << "read more than once";

  // Replaced by a face: taken up at the next look.
  fs::copy_file(test::kSans, path, fs::copy_options::overwrite_existing);
  clock.Advance(kLook);
  EXPECT_NE(display->LoadFont(path, 24), nullptr);
}

// The files remembered are bounded: past kCapacity the first noted leaves, and is tried again at
// once; however many fail, no more than the bound are remembered, the last ones.
TEST(RefusedFiles, RemembersNoMoreThanItsCapacityTheFirstNotedLeavingFirst) {
  const test::ScratchDir scratch;
  const auto pathOf = [&](std::size_t i) { return (scratch.path() / ("face" + std::to_string(i))).string(); };
  RefusedFiles refused;
  for (std::size_t i = 0; i <= RefusedFiles::kCapacity; ++i) refused.Note(pathOf(i), std::nullopt, 24, 0);
  EXPECT_FALSE(refused.KnownToFail(pathOf(0), 24, 0));
  for (std::size_t i = 1; i <= RefusedFiles::kCapacity; ++i)
    EXPECT_TRUE(refused.KnownToFail(pathOf(i), 24, 0)) << i;

  constexpr std::size_t kNoted = 100;
  for (std::size_t i = 0; i < kNoted; ++i) refused.Note(pathOf(i), std::nullopt, 24, 0);
  for (std::size_t i = 0; i < kNoted; ++i)
    EXPECT_EQ(refused.KnownToFail(pathOf(i), 24, 0), i >= kNoted - RefusedFiles::kCapacity) << i;
}

}  // namespace
}  // namespace zz
