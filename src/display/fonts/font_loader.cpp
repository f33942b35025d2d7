#include "display/fonts/font_loader.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "display/fonts/freetype_face.h"

namespace zz {

std::shared_ptr<SizedFont> FontLoader::FindKept(const std::string& path, int32_t pixelSize) {
  for (Kept& kept : kept_) {
    if (kept.pixelSize == pixelSize && kept.path == path) {
      kept.lastUse = ++uses_;
      return kept.font;
    }
  }
  return nullptr;
}

// The fonts' one answer to memory that runs out while a font is opened (FreeType's own
// out-of-memory comes as std::bad_alloc too): it is met as a face that cannot be loaded is. What
// could not be made is not drawn this time, nothing half made is kept, and it is made again when
// next asked for, so the picture comes back once memory does.
std::shared_ptr<SizedFont> FontLoader::LoadAnew(const std::string& path, int32_t pixelSize) {
  try {
    return Open(path, pixelSize);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::shared_ptr<SizedFont> FontLoader::Open(const std::string& path, int32_t pixelSize) {
  if (refused_.KnownToFail(path, pixelSize, clock_.Milliseconds())) return nullptr;
  const std::optional<FileIdentity> before = IdentityOfPath(path);
  FaceOpening opening = FreeTypeFace::Attempt(path, pixelSize);
  if (opening.face == nullptr) {
    refused_.Note(path, before, opening.refusedUpTo, clock_.Milliseconds());
    return nullptr;
  }
  auto font = std::make_shared<SizedFont>(std::move(opening.face));
  Keep(path, pixelSize, font);
  return font;
}

void FontLoader::Keep(const std::string& path, int32_t pixelSize, std::shared_ptr<SizedFont> font) {
  if (kept_.size() >= kMostFonts) {
    const auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                         [](const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; });
    kept_.erase(oldest);
  }
  kept_.push_back(Kept{path, pixelSize, std::move(font), ++uses_});
}

}  // namespace zz
