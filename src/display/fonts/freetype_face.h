// A TrueType face opened with FreeType at one pixel size, and the glyphs made from it on first
// use as coverage bitmaps. Knows nothing of the screen: the drawing side puts the glyphs there.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "display/fonts/coverage_source.h"

namespace zz {

class FreeTypeFace;

// What opening a face gave: the face, or the sizes the file refuses.
struct FaceOpening {
  static constexpr int32_t kEverySize = INT32_MAX;

  std::unique_ptr<FreeTypeFace> face;
  // Without a face: every size up to this one is refused too. kEverySize when the file is no
  // usable face; the size asked when the face has fixed sizes only, none of them that small.
  int32_t refusedUpTo = 0;
};

class FreeTypeFace final : public CoverageSource {
 public:
  // Face 0 of the file at the pixel size (or the largest smaller size the face accepts), or
  // null when the file cannot be opened as a font or accepts no size.
  static std::unique_ptr<FreeTypeFace> Open(const std::string& path, int32_t pixelSize) {
    return Attempt(path, pixelSize).face;
  }
  // The same, saying which sizes a failure holds for. No memory is std::bad_alloc.
  static FaceOpening Attempt(const std::string& path, int32_t pixelSize);
  ~FreeTypeFace() override;
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  int32_t ascender() const override { return ascender_; }
  int32_t pixelSize() const override { return pixelSize_; }

  // The face's glyph index for a character in its Unicode map; 0 means none.
  uint32_t GlyphIndex(uint32_t character) const override;
  // Renders the glyph of that index, smoothed. An outline larger than any real glyph keeps its
  // advance but has no image.
  GlyphBitmap RenderGlyph(uint32_t glyphIndex) const override;

 private:
  struct Impl;
  explicit FreeTypeFace(std::unique_ptr<Impl> impl, int32_t ascender, int32_t pixelSize);
  std::unique_ptr<Impl> impl_;
  int32_t ascender_ = 0;
  int32_t pixelSize_ = 0;
};

}  // namespace zz
