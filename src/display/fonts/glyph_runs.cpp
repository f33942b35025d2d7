/*
 * Splits each row of a coverage bitmap into longest runs of zero, full (255) or partial values:
 * zero runs are dropped, full runs keep only place and length, and partial runs append their
 * values to coverage_. Coverage rebuilds the bitmap from the runs.
 */
#include "display/fonts/glyph_runs.h"

#include <algorithm>

namespace zz {

GlyphRuns::GlyphRuns(const uint8_t* coverage, int32_t width, int32_t height)
    : width_(width), height_(height) {
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* line = coverage + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    int32_t column = 0;
    while (column < width) {
      const uint8_t value = line[column];
      int32_t end = column + 1;
      if (value == 0) {
        while (end < width && line[end] == 0) ++end;
      } else if (value == 255) {
        while (end < width && line[end] == 255) ++end;
        runs_.push_back({row, column, end - column, kSolid});
      } else {
        while (end < width && line[end] != 0 && line[end] != 255) ++end;
        // The offset is read before the insert, so it points at the run's first value: a row
        // 0,255,255,128,64 gives a solid run at column 1 of length 2, then an edge run at column 3
        // with offset 0.
        runs_.push_back({row, column, end - column, static_cast<uint32_t>(coverage_.size())});
        coverage_.insert(coverage_.end(), line + column, line + end);
      }
      column = end;
    }
  }
}

std::vector<uint8_t> GlyphRuns::Coverage() const {
  // The vector starts zeroed, which is every uncovered pixel that no run writes.
  std::vector<uint8_t> coverage(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (const Run& run : runs_) {
    uint8_t* const start = coverage.data() + static_cast<std::size_t>(run.row) * width_ + run.column;
    const uint8_t* const alpha = RunCoverage(run, 0);
    if (alpha == nullptr) {
      std::fill(start, start + run.length, uint8_t{255});
    } else {
      std::copy(alpha, alpha + run.length, start);
    }
  }
  return coverage;
}

}  // namespace zz
