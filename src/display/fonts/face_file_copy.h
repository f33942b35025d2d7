// Face files read whole into memory, for FreeType to open faces from. Opened from its path, a face
// reads its file through a memory map for as long as it is open: a file rewritten in place under a
// running card (a copy over it, a truncation, an update that does not replace it by rename) made
// the next glyph read past the end of the mapping (SIGBUS) or read the tables of another face. A
// face opened from these bytes never depends on the file staying as it was.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zz {

using FaceFileCopy = std::vector<unsigned char>;

// The whole file, or null when it cannot be read, is no regular file or is larger than any face
// (told from its size, without reading it). One copy per file: fonts opened from the same
// unchanged file share it, and it is freed with the last of them. A file that has changed since
// (size, times or the file itself) is read anew, so a change affects only the fonts opened after
// it. No memory for the copy is std::bad_alloc, not a file that cannot be read.
std::shared_ptr<const FaceFileCopy> ReadFaceFile(const std::string& path);

}  // namespace zz
