#include "display/fonts/face_file_bytes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>

namespace zz {
namespace {

// Far above any real face (the largest collections of CJK faces are about 30 MB): a path that
// leads to something huge must not take the card's memory.
constexpr std::uintmax_t kLargestFaceFile = 64u << 20;
constexpr std::size_t kReadChunk = 64u << 10;

// What tells one state of a file from another without reading it: a file replaced, truncated or
// written to gets another inode, size or change time (the change time cannot be set back).
struct FileIdentity {
  std::uintmax_t device = 0;
  std::uintmax_t inode = 0;
  std::intmax_t size = 0;
  std::intmax_t modified = 0;  // nanoseconds where the system keeps them
  std::intmax_t changed = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& info) {
  FileIdentity identity;
  identity.device = static_cast<std::uintmax_t>(info.st_dev);
  identity.inode = static_cast<std::uintmax_t>(info.st_ino);
  identity.size = static_cast<std::intmax_t>(info.st_size);
#ifdef _WIN32
  identity.modified = static_cast<std::intmax_t>(info.st_mtime);
  identity.changed = static_cast<std::intmax_t>(info.st_ctime);
#else
  constexpr std::intmax_t kNanoseconds = 1000000000;
  identity.modified = static_cast<std::intmax_t>(info.st_mtim.tv_sec) * kNanoseconds + info.st_mtim.tv_nsec;
  identity.changed = static_cast<std::intmax_t>(info.st_ctim.tv_sec) * kNanoseconds + info.st_ctim.tv_nsec;
#endif
  return identity;
}

std::optional<FileIdentity> IdentityOfPath(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return IdentityOf(info);
}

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

std::shared_ptr<const FaceFileBytes> FindHeld(const std::string& path) {
  std::vector<HeldFile>& held = HeldFiles();
  std::erase_if(held, [](const HeldFile& file) { return file.bytes.expired(); });
  const std::optional<FileIdentity> identity = IdentityOfPath(path);
  if (!identity) return nullptr;
  for (const HeldFile& file : held) {
    if (file.path == path && file.identity == *identity) return file.bytes.lock();
  }
  return nullptr;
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
  struct stat info {};
  if (file.get() == nullptr || fstat(fileno(file.get()), &info) != 0) return nullptr;
  auto bytes = std::make_shared<FaceFileBytes>();
  if (!ReadToEnd(file.get(), *bytes)) return nullptr;
  HeldFiles().push_back(HeldFile{path, IdentityOf(info), bytes});
  return bytes;
}

}  // namespace

std::shared_ptr<const FaceFileBytes> ReadFaceFile(const std::string& path) {
  try {
    if (auto held = FindHeld(path)) return held;
    return ReadAnew(path);
  } catch (const std::bad_alloc&) {
    return nullptr;  // no memory for the face: a font that cannot be loaded
  }
}

}  // namespace zz
