// A glyph image as the runs of inked pixels on each of its rows: pixels the glyph does not cover
// are not kept at all, fully covered ones only as the length of their run, and only the edge
// pixels keep their coverage. This is the form in which both drawing paths take a glyph: a drawer
// touches the inked pixels alone, which is what keeps the text's cost small beside clearing the
// screen on the software renderer.
#pragma once

#include <cstdint>
#include <vector>

namespace zz {

class GlyphRuns {
 public:
  // A run of pixels of one row, all fully covered or all on the glyph's edge.
  struct Run {
    int32_t row;
    int32_t column;
    int32_t length;
    uint32_t offset;  // of its first pixel in the edge coverage, or kSolid
  };
  static constexpr uint32_t kSolid = UINT32_MAX;  // the offset of a fully covered run

  GlyphRuns() = default;
  // From a coverage bitmap of width * height values, row by row.
  GlyphRuns(const uint8_t* coverage, int32_t width, int32_t height);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  const std::vector<Run>& runs() const { return runs_; }
  // The run's coverage from its pixel `skip` on; null for a fully covered run.
  const uint8_t* RunCoverage(const Run& run, int32_t skip) const {
    return run.offset == kSolid ? nullptr : coverage_.data() + run.offset + skip;
  }

  // The image as coverage again, row by row: width * height values.
  std::vector<uint8_t> Coverage() const;

 private:
  std::vector<Run> runs_;
  std::vector<uint8_t> coverage_;  // the edge runs' coverage, one after another
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace zz
