/*
 * Reads a file's stat record, by path or by open descriptor, into a FileIdentity, so two looks at
 * one file compare equal only while its device, inode, size, times and kind all stay the same.
 */
#include "display/fonts/file_identity.h"

#include <sys/stat.h>

namespace zz {
namespace {

FileIdentity IdentityOf(const struct stat& info) {
  FileIdentity identity;
  identity.device = static_cast<std::uintmax_t>(info.st_dev);
  identity.inode = static_cast<std::uintmax_t>(info.st_ino);
  identity.size = static_cast<std::intmax_t>(info.st_size);
#ifdef _WIN32
  identity.modified = static_cast<std::intmax_t>(info.st_mtime);
  identity.changed = static_cast<std::intmax_t>(info.st_ctime);
#else
  // Seconds and nanoseconds are folded into one count, so two writes within the same second still
  // tell apart.
  constexpr std::intmax_t kNanoseconds = 1000000000;
  identity.modified = static_cast<std::intmax_t>(info.st_mtim.tv_sec) * kNanoseconds + info.st_mtim.tv_nsec;
  identity.changed = static_cast<std::intmax_t>(info.st_ctim.tv_sec) * kNanoseconds + info.st_ctim.tv_nsec;
#endif
  identity.regular = S_ISREG(info.st_mode);
  return identity;
}

}  // namespace

std::optional<FileIdentity> IdentityOfPath(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return IdentityOf(info);
}

std::optional<FileIdentity> IdentityOfOpenFile(int descriptor) {
  struct stat info {};
  if (fstat(descriptor, &info) != 0) return std::nullopt;
  return IdentityOf(info);
}

}  // namespace zz
