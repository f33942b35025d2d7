/*
 * Holds a screen capture as a row-major vector of RGB pixels, indexed y * width + x, and answers
 * colour questions about rectangles of it. Every region query first passes through Clipped, so
 * callers may pass rectangles that lie partly or wholly off the screen. CountWhere and BoundsWhere
 * do all the scanning; the four public queries only supply an equal-to or not-equal-to test
 * against one colour. Part copies a clipped region row by row into a new image whose origin is the
 * region's top-left corner. The constructor rejects a pixel vector whose length disagrees with the
 * size, which is what lets the indexing elsewhere go unchecked.
 */
#include "e2e/harness/screen_image.h"

#include <algorithm>
#include <stdexcept>

namespace zz::e2e {

std::ostream& operator<<(std::ostream& out, Rgb colour) {
  // The channels are promoted to int so that each uint8_t prints as a number rather than as a
  // character.
  return out << "(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue} << ")";
}

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  return out << "[x " << rect.left << ".." << rect.right << ", y " << rect.top << ".." << rect.bottom << ")";
}

std::ostream& operator<<(std::ostream& out, const std::optional<Rect>& rect) {
  if (!rect) return out << "(nothing)";
  return out << *rect;
}

ScreenImage::ScreenImage(int width, int height, std::vector<Rgb> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  // The product is taken in size_t; for example, a 2048x768 image needs exactly 1,572,864 pixels.
  if (width_ < 0 || height_ < 0 || pixels_.size() != static_cast<std::size_t>(width_) * height_) {
    throw std::invalid_argument("screen image: pixel count does not match its size");
  }
}

Rgb ScreenImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("screen image: pixel outside");
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

ScreenImage ScreenImage::Part(Rect region) const {
  const Rect r = Clipped(region);
  std::vector<Rgb> part;
  part.reserve(static_cast<std::size_t>(r.width()) * r.height());
  for (int y = r.top; y < r.bottom; ++y) {
    // Each row begins y * width_ pixels into the vector, and columns left to right-1 of that row
    // are appended.
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    part.insert(part.end(), row + r.left, row + r.right);
  }
  return ScreenImage(r.width(), r.height(), std::move(part));
}

Rect ScreenImage::Clipped(Rect region) const {
  region.left = std::clamp(region.left, 0, width_);
  // Clamping right to no less than left, and bottom to no less than top, turns an inverted or
  // off-screen region into an empty one instead of one with a negative size: on a 100-wide screen,
  // left 150 and right 200 both become 100, giving width 0.
  region.right = std::clamp(region.right, region.left, width_);
  region.top = std::clamp(region.top, 0, height_);
  region.bottom = std::clamp(region.bottom, region.top, height_);
  return region;
}

template <typename Match>
int ScreenImage::CountWhere(Rect region, Match&& match) const {
  const Rect r = Clipped(region);
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    // The match result is a bool, which adds 1 or 0 to the count.
    for (int x = r.left; x < r.right; ++x) count += match(pixels_[static_cast<std::size_t>(y) * width_ + x]);
  }
  return count;
}

template <typename Match>
std::optional<Rect> ScreenImage::BoundsWhere(Rect region, Match&& match) const {
  const Rect r = Clipped(region);
  std::optional<Rect> bounds;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (!match(pixels_[static_cast<std::size_t>(y) * width_ + x])) continue;
      // The first hit seeds a 1x1 box. Because rows are scanned top to bottom, top never changes
      // after that, and bottom is simply the current row plus one. Left and right, by contrast,
      // must be widened in both directions.
      if (!bounds) bounds = Rect{x, y, x + 1, y + 1};
      bounds->left = std::min(bounds->left, x);
      bounds->right = std::max(bounds->right, x + 1);
      bounds->bottom = y + 1;
    }
  }
  return bounds;
}

int ScreenImage::Count(Rgb colour, Rect region) const {
  return CountWhere(region, [colour](Rgb p) { return p == colour; });
}

int ScreenImage::CountOther(Rgb background, Rect region) const {
  return CountWhere(region, [background](Rgb p) { return p != background; });
}

std::optional<Rect> ScreenImage::BoundsOf(Rgb colour, Rect region) const {
  return BoundsWhere(region, [colour](Rgb p) { return p == colour; });
}

std::optional<Rect> ScreenImage::InkBounds(Rgb background, Rect region) const {
  return BoundsWhere(region, [background](Rgb p) { return p != background; });
}

}  // namespace zz::e2e
