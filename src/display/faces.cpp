#include "display/faces.h"

#include <filesystem>
#include <system_error>

#include "display/fonts/face_lookup.h"
#include "display/fonts/freetype_face.h"

namespace zz {

namespace {

// A size the card draws at; a scalable face opens at every size alike.
constexpr int32_t kCheckedPixelSize = 36;

}  // namespace

std::string ResolveFontFace(const std::string& windowsPath) {
  return FindFaceFile(windowsPath);
}

FaceFile CheckFaceFile(const std::string& file) {
  std::error_code error;
  // On Windows a face resolves to its path whether the file is there or not.
  if (file.empty() || !std::filesystem::exists(file, error)) return FaceFile::missing;
  return FreeTypeFace::Open(file, kCheckedPixelSize) != nullptr ? FaceFile::opens : FaceFile::noFace;
}

}  // namespace zz
