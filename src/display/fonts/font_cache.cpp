#include "display/fonts/font_cache.h"

#include <algorithm>

#include "display/pacing/clock.h"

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
      const int32_t since = MillisecondsBetween(failure.at, now);
      return since >= 0 && since < static_cast<int32_t>(kRetryMilliseconds);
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
