/*
 * Remembers face paths that failed to open, with the largest pixel size refused and the file's
 * identity, so that a load can be skipped. KnownToFail trusts an entry for kLookMilliseconds, then
 * rechecks the file's identity and drops the entry if the file changed. Note widens an entry whose
 * identity matches, or else replaces it, evicting the oldest entry at capacity.
 */
#include "display/fonts/face_failures.h"

#include <algorithm>

namespace zz {

FaceFailures::Failure* FaceFailures::Find(const std::string& path) {
  const auto found =
      std::find_if(failures_.begin(), failures_.end(), [&](const Failure& f) { return f.path == path; });
  return found == failures_.end() ? nullptr : &*found;
}

bool FaceFailures::KnownToFail(const std::string& path, int32_t pixelSize, uint32_t now) {
  Failure* failure = Find(path);
  // A size larger than any refused is still worth trying.
  if (failure == nullptr || pixelSize > failure->refusedUpTo) return false;
  // Readings wrap like a 32-bit millisecond timer: their unsigned difference is the time between
  // them across the wrap too.
  if (now - failure->lookedAt < kLookMilliseconds) return true;
  if (IdentityOfPath(path) != failure->identity) {
    std::erase_if(failures_, [&](const Failure& f) { return f.path == path; });
    return false;
  }
  failure->lookedAt = now;
  return true;
}

void FaceFailures::Note(const std::string& path, const std::optional<FileIdentity>& before,
                        int32_t refusedUpTo, uint32_t now) {
  if (Failure* known = Find(path); known != nullptr && known->identity == before) {
    known->refusedUpTo = std::max(known->refusedUpTo, refusedUpTo);
    known->lookedAt = now;
    return;
  }
  std::erase_if(failures_, [&](const Failure& f) { return f.path == path; });
  if (failures_.size() >= kCapacity) failures_.erase(failures_.begin());
  failures_.push_back(Failure{path, before, refusedUpTo, now});
}

}  // namespace zz
