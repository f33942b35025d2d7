// The face files tests draw with, pinned to one file each: other faces metric-compatible with
// Arial put different pixels. And the font files kept with the tests.
#pragma once

#include <filesystem>

namespace zz::test {

constexpr const char* kSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr const char* kSansBold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
constexpr const char* kMono = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

// Malformed faces, the fuzzer's seeds and the inputs it once failed on.
inline const std::filesystem::path kFontFixtures =
    std::filesystem::path(ZZ_SOURCE_DIR) / "tests/fixtures/fonts";

}  // namespace zz::test
