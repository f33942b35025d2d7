/*
 * Keeps a short list of paths, each with the file identity seen before its failed attempt and the
 * largest refused size. KnownToFail answers from that list and rechecks the identity once
 * kLookMilliseconds have passed; Note records an entry or widens it.
 */
#include "display/fonts/refused_files.h"

#include <algorithm>

namespace zz {

RefusedFiles::Refused* RefusedFiles::Find(const std::string& path) {
  const auto found =
      std::find_if(files_.begin(), files_.end(), [&](const Refused& f) { return f.path == path; });
  return found == files_.end() ? nullptr : &*found;
}

bool RefusedFiles::KnownToFail(const std::string& path, int32_t pixelSize, uint32_t now) {
  Refused* refused = Find(path);
  if (refused == nullptr || pixelSize > refused->refusedUpTo) return false;
  // Readings wrap like a 32-bit millisecond timer: their unsigned difference is the time between
  // them across the wrap too.
  if (now - refused->lookedAt < kLookMilliseconds) return true;
  // A changed, vanished or newly appearing file drops the entry, so the next attempt reads the
  // file again.
  if (IdentityOfPath(path) != refused->identity) {
    std::erase_if(files_, [&](const Refused& f) { return f.path == path; });
    return false;
  }
  refused->lookedAt = now;
  return true;
}

void RefusedFiles::Note(const std::string& path, const std::optional<FileIdentity>& before,
                        int32_t refusedUpTo, uint32_t now) {
  // With the same identity as before, the refused range only grows.
  if (Refused* known = Find(path); known != nullptr && known->identity == before) {
    known->refusedUpTo = std::max(known->refusedUpTo, refusedUpTo);
    known->lookedAt = now;
    return;
  }
  std::erase_if(files_, [&](const Refused& f) { return f.path == path; });
  // When the list is full, the entry noted longest ago leaves.
  if (files_.size() >= kCapacity) files_.erase(files_.begin());
  files_.push_back(Refused{path, before, refusedUpTo, now});
}

}  // namespace zz
