#include "display/fonts/face_file_copy.h"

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
  std::weak_ptr<const FaceFileCopy> bytes;
};

// Each thread that opens fonts keeps its own, so no lock guards it. Entries whose bytes are gone
// are dropped at each read, so it holds no more entries than there are files in use.
std::vector<HeldFile>& HeldFiles() {
  thread_local std::vector<HeldFile> held;
  return held;
}

std::shared_ptr<const FaceFileCopy> FindHeld(const std::string& path, const FileIdentity& identity) {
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
// files under /proc tell no size at all. The size found is read in one go into room made for it
// first (memory that runs short does so before the reading), with a byte more to meet the end,
// so that a file that has kept its size is neither copied nor given more room.
bool ReadToEnd(std::FILE* file, std::size_t sizeFound, FaceFileCopy& bytes) {
  bytes.resize(sizeFound + 1);
  std::size_t used = 0;
  while (true) {
    if (used == bytes.size()) bytes.resize(used + kReadChunk);
    const std::size_t wanted = bytes.size() - used;
    const std::size_t read = std::fread(bytes.data() + used, 1, wanted, file);
    used += read;
    if (used > kLargestFaceFile) return false;
    if (read < wanted) break;
  }
  bytes.resize(used);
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

std::shared_ptr<const FaceFileCopy> ReadAnew(const std::string& path) {
  const OpenFile file(path);
  if (file.get() == nullptr) return nullptr;
  const std::optional<FileIdentity> identity = IdentityOfOpenFile(fileno(file.get()));
  if (!identity || !MayBeAFace(*identity)) return nullptr;
  auto bytes = std::make_shared<FaceFileCopy>();
  if (!ReadToEnd(file.get(), static_cast<std::size_t>(identity->size), *bytes)) return nullptr;
  HeldFiles().push_back(HeldFile{path, *identity, bytes});
  return bytes;
}

}  // namespace

std::shared_ptr<const FaceFileCopy> ReadFaceFile(const std::string& path) {
  const std::optional<FileIdentity> identity = IdentityOfPath(path);
  if (!identity || !MayBeAFace(*identity)) return nullptr;
  if (auto held = FindHeld(path, *identity)) return held;
  return ReadAnew(path);
}

}  // namespace zz
