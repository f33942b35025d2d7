/*
 * Checks FindFaceFile, which maps a Windows font path to a local face file, by opening each result
 * with FreeType and checking the family and style that the file itself names against the accepted
 * sets. Matching ignores case and goes by file name alone. Unknown, empty or altered file names
 * resolve to an empty string.
 */
#include "display/fonts/face_lookup.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zz {
namespace {

// The family and style FreeType reads from the file itself.
struct FaceName {
  std::string family;
  std::string style;
};

// Family and style stay empty when FreeType fails to start or the file does not open as a face, so
// the family check in the caller then fails with the empty name shown.
FaceName ReadFaceName(const std::string& file) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FaceName name;
  if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) == 0) {
    name = {face->family_name ? face->family_name : "", face->style_name ? face->style_name : ""};
    FT_Done_Face(face);
  }
  // Runs whatever the outcome above, so the library is released on both the success and the
  // failure path.
  FT_Done_FreeType(library);
  return name;
}

TEST(FaceLookup, EachWindowsFaceResolvesToItsStandIn) {
  // Each set lists the families accepted for one face, so the test passes with whichever of them
  // is installed.
  const std::set<std::string> arial = {"Liberation Sans", "Arimo", "Arial"};
  const std::set<std::string> courier = {"Liberation Mono", "Cousine", "Courier New"};
  const std::set<std::string> times = {"Liberation Serif", "Tinos", "Times New Roman"};
  struct Case {
    const char* path;
    std::set<std::string> families;
    std::set<std::string> styles;
  };
  const Case cases[] = {
      {"C:\\WINDOWS\\Fonts\\arial.ttf", arial, {"Regular"}},
      // No stand-in exists for Arial Black: the bold of Arial's stand-in takes its place.
      {"C:\\WINDOWS\\Fonts\\ariblk.ttf", {"Liberation Sans", "Arimo"}, {"Bold"}},
      {"C:\\WINDOWS\\Fonts\\cour.ttf", courier, {"Regular"}},
      {"C:\\WINDOWS\\Fonts\\courbd.ttf", courier, {"Bold"}},
      {"C:\\WINDOWS\\Fonts\\times.ttf", times, {"Regular"}},
      {"C:\\WINDOWS\\Fonts\\timesbd.ttf", times, {"Bold"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string file = FindFaceFile(c.path);
    ASSERT_FALSE(file.empty());
    const FaceName name = ReadFaceName(file);
    // On a std::set, count is only 0 or 1, so it works as a membership test; the streamed name
    // shows what was found instead.
    EXPECT_TRUE(c.families.count(name.family)) << name.family;
    EXPECT_TRUE(c.styles.count(name.style)) << name.style;
  }
}

TEST(FaceLookup, FileNamesAreMatchedWithoutRegardToCase) {
  EXPECT_EQ(FindFaceFile("C:\\Windows\\Fonts\\COURBD.TTF"), FindFaceFile("C:\\WINDOWS\\Fonts\\courbd.ttf"));
  EXPECT_EQ(FindFaceFile("Times.ttf"), FindFaceFile("C:\\WINDOWS\\Fonts\\times.ttf"));
}

TEST(FaceLookup, UnknownFacesResolveToNothing) {
  for (const char* path :
       {"C:\\WINDOWS\\Fonts\\comic.ttf", "C:\\WINDOWS\\Fonts\\", "", "C:\\WINDOWS\\Fonts\\arial.ttf.bak",
        "C:\\WINDOWS\\Fonts\\arial", "C:\\WINDOWS\\Fonts\\xarial.ttf"}) {
    // A trailing suffix, a missing extension, an extra prefix, a bare folder and the empty path
    // all miss, so the whole file name must match.
    EXPECT_EQ(FindFaceFile(path), "") << path;
  }
}

}  // namespace
}  // namespace zz
