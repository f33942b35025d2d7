#include "display/fonts/font_cache.h"

#include <algorithm>

namespace zz {

std::shared_ptr<Font> FontCache::Find(const std::string& path, int32_t pixelSize) {
  for (Entry& entry : entries_) {
    if (entry.pixelSize == pixelSize && entry.path == path) {
      entry.lastUse = ++uses_;
      return entry.font;
    }
  }
  return nullptr;
}

void FontCache::Keep(const std::string& path, int32_t pixelSize, std::shared_ptr<Font> font) {
  if (entries_.size() >= kCapacity) {
    const auto oldest =
        std::min_element(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    entries_.erase(oldest);
  }
  entries_.push_back(Entry{path, pixelSize, std::move(font), ++uses_});
}

bool FontCache::FailedLately(const std::string& path, int32_t pixelSize, uint32_t now) const {
  for (const Failure& failure : failures_) {
    if (failure.pixelSize == pixelSize && failure.path == path) {
      // Readings wrap like a 32-bit millisecond timer: their unsigned difference is the time
      // between them across the wrap too, and a `now` before the failure counts as long after.
      return now - failure.at < kRetryMilliseconds;
    }
  }
  return false;
}

void FontCache::NoteFailure(const std::string& path, int32_t pixelSize, uint32_t now) {
  std::erase_if(failures_, [&](const Failure& failure) {
    return failure.pixelSize == pixelSize && failure.path == path;
  });
  if (failures_.size() >= kCapacity) failures_.erase(failures_.begin());
  failures_.push_back(Failure{path, pixelSize, now});
}

}  // namespace zz
