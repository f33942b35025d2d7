// Loading the fonts of face files by path and pixel size, through the font cache: a font loaded
// before is handed out again, and a file that failed is not read again until it has changed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "display/fonts/font_cache.h"
#include "display/fonts/refused_files.h"
#include "display/fonts/sized_font.h"

namespace zz {

class FontLoader {
 public:
  // `now` reads the display's millisecond clock, only when a font is not kept.
  explicit FontLoader(std::function<uint32_t()> now) : now_(std::move(now)) {}

  // A font of the face file at the pixel size, or null (none) when it cannot be loaded.
  std::shared_ptr<SizedFont> Load(const std::string& path, int32_t pixelSize) {
    if (auto kept = cache_.Find(path, pixelSize)) return kept;
    return LoadAnew(path, pixelSize);
  }

 private:
  std::shared_ptr<SizedFont> LoadAnew(const std::string& path, int32_t pixelSize);
  std::shared_ptr<SizedFont> Open(const std::string& path, int32_t pixelSize);

  std::function<uint32_t()> now_;
  FontCache cache_;
  RefusedFiles refused_;
};

}  // namespace zz
