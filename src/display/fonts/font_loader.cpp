#include "display/fonts/font_loader.h"

#include <new>
#include <utility>

#include "display/fonts/freetype_face.h"

namespace zz {

// Memory that runs out is met as a face that cannot be loaded is: what could not be made is not
// drawn this time, nothing half made is kept, and it is made again when next asked for, so the
// picture comes back once memory does.
std::shared_ptr<Font> FontLoader::LoadAnew(const std::string& path, int32_t pixelSize) {
  try {
    return Open(path, pixelSize);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::shared_ptr<Font> FontLoader::Open(const std::string& path, int32_t pixelSize) {
  const uint32_t now = now_();
  if (cache_.FailedLately(path, pixelSize, now)) return nullptr;
  auto face = FreeTypeFace::Open(path, pixelSize);
  if (face == nullptr) {
    cache_.NoteFailure(path, pixelSize, now);
    return nullptr;
  }
  auto font = std::make_shared<Font>(std::move(face));
  cache_.Keep(path, pixelSize, font);
  return font;
}

}  // namespace zz
