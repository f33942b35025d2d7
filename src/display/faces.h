// The program's six faces as the platform has them: the file each resolves to, and whether that
// file opens as a face, for the title and for the preflight's report.
#pragma once

#include <string>

namespace zz {

// The file to load for a face path as the Windows font folder names it, such as
// "C:\WINDOWS\Fonts\arial.ttf": on Windows the path itself, elsewhere the file of the face or of a
// metric-compatible stand-in; an empty path (which loads as none) when no suitable face is
// installed.
std::string ResolveFontFace(const std::string& windowsPath);

// What a face file is to the card: a font it draws with, or, missing or no font it can read, a
// face drawn in the built-in font.
enum class FaceFile { opens, missing, noFace };
FaceFile CheckFaceFile(const std::string& file);

}  // namespace zz
