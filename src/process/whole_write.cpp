#include "process/whole_write.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zz {

bool WriteWhole(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
#ifdef _WIN32
    // The C runtime's descriptors take an unsigned count; a text-mode one writes CR LF for LF.
    const int wrote = _write(descriptor, bytes.data(),
                             static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30)));
#else
    const ssize_t wrote = write(descriptor, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
#endif
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

}  // namespace zz
