// The face files as the platform has them.
#include "display/display.h"
#include "display/fonts/face_files.h"
#include "display/fonts/freetype_face.h"

namespace zz {

namespace {

// A size the card draws at; a scalable face opens at every size alike.
constexpr int32_t kCheckedPixelSize = 36;

}  // namespace

std::string ResolveFontFace(const std::string& windowsPath) {
  return FindFaceFile(windowsPath);
}

bool FaceFileOpens(const std::string& file) {
  return !file.empty() && FreeTypeFace::Open(file, kCheckedPixelSize) != nullptr;
}

}  // namespace zz
