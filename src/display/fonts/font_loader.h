// Loading the fonts of face files by path and pixel size. Loaded fonts are kept by path and size,
// so that no frame opens a font file or makes a glyph image it already has, and a file that
// failed is not read again until it has changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/fonts/refused_files.h"
#include "display/fonts/sized_font.h"
#include "display/pacing/clock.h"

namespace zz {

class FontLoader {
 public:
  // The card draws with three fonts at once (help and both layers). A kept font holds up to a few
  // MiB of glyphs at the large sizes, while opening one again stays well inside a frame. Bounded:
  // the font used longest ago leaves first (its users keep it).
  static constexpr std::size_t kMostFonts = 8;

  // The display's clock, read only when a font is not kept; it must outlive the loader.
  explicit FontLoader(Clock& clock) : clock_(clock) {}

  // A font of the face file at the pixel size, or null (none) when it cannot be loaded.
  std::shared_ptr<SizedFont> Load(const std::string& path, int32_t pixelSize) {
    if (auto kept = FindKept(path, pixelSize)) return kept;
    return LoadAnew(path, pixelSize);
  }

 private:
  struct Kept {
    std::string path;
    int32_t pixelSize = 0;
    std::shared_ptr<SizedFont> font;
    uint64_t lastUse = 0;
  };

  std::shared_ptr<SizedFont> FindKept(const std::string& path, int32_t pixelSize);
  std::shared_ptr<SizedFont> LoadAnew(const std::string& path, int32_t pixelSize);
  std::shared_ptr<SizedFont> Open(const std::string& path, int32_t pixelSize);
  void Keep(const std::string& path, int32_t pixelSize, std::shared_ptr<SizedFont> font);

  Clock& clock_;
  std::vector<Kept> kept_;
  uint64_t uses_ = 0;
  RefusedFiles refused_;
};

}  // namespace zz
