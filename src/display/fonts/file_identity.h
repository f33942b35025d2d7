// What tells one state of a file from another without reading it: a file replaced, truncated,
// written to or given other permissions gets another device and inode, size, modification or
// change time (the change time cannot be set back).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zz {

struct FileIdentity {
  std::uintmax_t device = 0;
  std::uintmax_t inode = 0;
  std::intmax_t size = 0;
  std::intmax_t modified = 0;  // nanoseconds where the system keeps them
  std::intmax_t changed = 0;
  bool regular = false;  // a regular file, not a directory, FIFO or device

  bool operator==(const FileIdentity&) const = default;
};

// None when the path leads to nothing that can be looked at.
std::optional<FileIdentity> IdentityOfPath(const std::string& path);
// The file open on the descriptor.
std::optional<FileIdentity> IdentityOfOpenFile(int descriptor);

}  // namespace zz
