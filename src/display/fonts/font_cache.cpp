/*
 * Keeps up to kCapacity fonts keyed by path and pixel size, each stamped with a rising use count
 * on Find or Keep.
 */
#include "display/fonts/font_cache.h"

#include <algorithm>

namespace zz {

std::shared_ptr<SizedFont> FontCache::Find(const std::string& path, int32_t pixelSize) {
  for (Entry& entry : entries_) {
    if (entry.pixelSize == pixelSize && entry.path == path) {
      entry.lastUse = ++uses_;
      return entry.font;
    }
  }
  return nullptr;
}

void FontCache::Keep(const std::string& path, int32_t pixelSize, std::shared_ptr<SizedFont> font) {
  // When full, the entry with the smallest stamp, used longest ago, makes room first.
  if (entries_.size() >= kCapacity) {
    const auto oldest =
        std::min_element(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    entries_.erase(oldest);
  }
  entries_.push_back(Entry{path, pixelSize, std::move(font), ++uses_});
}

}  // namespace zz
