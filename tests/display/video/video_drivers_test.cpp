/*
 * Checks how a comma-separated video driver list is split into names, and how a single driver is
 * looked up in such a list.
 */
#include "display/video/video_drivers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zz {
namespace {

TEST(VideoDrivers, AListIsReadAsSdlReadsItWhoeverAsksIt) {
  const struct {
    const char* list;
    std::vector<std::string> names;
  } cases[] = {
      {"x11,wayland,kmsdrm", {"x11", "wayland", "kmsdrm"}},
      {"", {}},
      {"wayland", {"wayland"}},
      {",x11,,wayland,", {"x11", "wayland"}},  // empty names are no drivers
      {",", {}},
  };
  // The list is streamed on failure so that the failing case names itself.
  for (const auto& c : cases) EXPECT_EQ(VideoDriverNames(c.list), c.names) << c.list;
}

// Matching ignores case but compares whole entries, so x11vnc does not name x11, and an empty
// entry names nothing.
TEST(VideoDrivers, ADriverIsNamedInAnyCaseButOnlyWhole) {
  EXPECT_TRUE(NamesVideoDriver("wayland,X11", "x11"));
  EXPECT_TRUE(NamesVideoDriver("x11", "X11"));
  EXPECT_FALSE(NamesVideoDriver("x11vnc,wayland", "x11"));
  EXPECT_FALSE(NamesVideoDriver("wayland,", "x11"));
  EXPECT_FALSE(NamesVideoDriver("", "x11"));
}

}  // namespace
}  // namespace zz
