// Face files that gave no font, remembered until the file changes. The card asks for its fonts at
// every frame, and reading a file that is no face can take long (tens of megabytes are read
// before FreeType turns them down): a file that failed is not read again while it stays as it
// was. It is looked at (its identity, not its bytes) at most once a second, so a face installed,
// repaired or made readable meanwhile is taken up within that second.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/fonts/file_identity.h"

namespace zz {

class RefusedFiles {
 public:
  static constexpr uint32_t kLookMilliseconds = 1000;
  // The card uses three fonts at once; a few more paths cover faces stepped through since.
  static constexpr std::size_t kCapacity = 8;

  // Whether a font of the file at this size is known to fail: it failed at this size or a larger
  // one (or at every size), and the file has not changed since. `now` reads the display's
  // millisecond clock.
  bool KnownToFail(const std::string& path, int32_t pixelSize, uint32_t now);
  // The file failed up to `refusedUpTo` (every size up to it). `before` is the file as it was
  // looked at before the attempt, so that a change during the attempt counts as a change; `now`
  // is read after the attempt, so that a long one does not count as time already waited.
  void Note(const std::string& path, const std::optional<FileIdentity>& before, int32_t refusedUpTo,
            uint32_t now);

 private:
  struct Refused {
    std::string path;
    std::optional<FileIdentity> identity;  // none when there was nothing there
    int32_t refusedUpTo = 0;
    uint32_t lookedAt = 0;
  };

  Refused* Find(const std::string& path);
  std::vector<Refused> files_;  // the first noted leaves first
};

}  // namespace zz
