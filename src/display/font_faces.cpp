// The face files as the platform has them.
#include "display/display.h"
#include "display/fonts/face_files.h"

namespace zz {

std::string ResolveFontFace(const std::string& windowsPath) {
  return FindFaceFile(windowsPath);
}

}  // namespace zz
