#include "display/fonts/face_file_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "display/fonts/file_identity.h"

namespace zz {
namespace {

// Far above any real face (the largest collections of CJK faces are about 30 MB): a path that
// leads to something huge must not take the card's memory.
constexpr std::uintmax_t kLargestFaceFile = 64u << 20;
constexpr std::size_t kReadChunk = 64u << 10;

struct HeldFile {
  std::string path;
  FileIdentity identity;
  std::weak_ptr<const FaceFileBytes> bytes;
};

// Fonts are only ever opened on the main thread, so no lock guards it. Entries whose bytes are
// gone are dropped at each read, so it holds no more entries than there are files in use.
std::vector<HeldFile>& HeldFiles() {
  static std::vector<HeldFile> held;
  return held;
}

std::shared_ptr<const FaceFileBytes> FindHeld(const std::string& path, const FileIdentity& identity) {
  std::vector<HeldFile>& held = HeldFiles();
  std::erase_if(held, [](const HeldFile& file) { return file.bytes.expired(); });
  for (const HeldFile& file : held) {
    if (file.path == path && file.identity == identity) return file.bytes.lock();
  }
  return nullptr;
}

// Opening a FIFO would block and a directory is no font, so only regular files are read; and one
// larger than any face is turned down from its size, without a byte read.
bool MayBeAFace(const FileIdentity& identity) {
  return identity.regular && static_cast<std::uintmax_t>(identity.size) <= kLargestFaceFile;
}

// Reads to the end, not to the size found before: a file may be shorter or longer by then, and
// files under /proc tell no size at all.
bool ReadToEnd(std::FILE* file, FaceFileBytes& bytes) {
  std::size_t used = 0;
  while (true) {
    if (bytes.size() - used < kReadChunk) bytes.resize(used + kReadChunk);
    const std::size_t read = std::fread(bytes.data() + used, 1, kReadChunk, file);
    used += read;
    if (used > kLargestFaceFile) return false;
    if (read < kReadChunk) break;
  }
  bytes.resize(used);
  bytes.shrink_to_fit();
  return std::ferror(file) == 0;
}

class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
  ~OpenFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  std::FILE* get() const { return file_; }

 private:
  std::FILE* file_;
};

std::shared_ptr<const FaceFileBytes> ReadAnew(const std::string& path) {
  const OpenFile file(path);
  if (file.get() == nullptr) return nullptr;
  const std::optional<FileIdentity> identity = IdentityOfOpenFile(fileno(file.get()));
  if (!identity || !MayBeAFace(*identity)) return nullptr;
  auto bytes = std::make_shared<FaceFileBytes>();
  // The room for the whole file first: memory that runs short does so before the reading.
  bytes->reserve(static_cast<std::size_t>(identity->size) + 1);
  if (!ReadToEnd(file.get(), *bytes)) return nullptr;
  HeldFiles().push_back(HeldFile{path, *identity, bytes});
  return bytes;
}

}  // namespace

std::shared_ptr<const FaceFileBytes> ReadFaceFile(const std::string& path) {
  const std::optional<FileIdentity> identity = IdentityOfPath(path);
  if (!identity || !MayBeAFace(*identity)) return nullptr;
  if (auto held = FindHeld(path, *identity)) return held;
  return ReadAnew(path);
}

}  // namespace zz
