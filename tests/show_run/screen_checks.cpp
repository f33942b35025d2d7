#include "show_run/screen_checks.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace zz::show {

namespace {

using e2e::Rgb;

// The help's lines lie at x 50 in this band of rows, the lines' tops below it (the run keeps them
// there), and a notification or a saver's window would come in from the top right corner.
constexpr int kHelpTop = 40;
constexpr int kHelpBottom = 380;
constexpr int kCornerWidth = 360;
constexpr Rgb kHelpGrey{127, 127, 127};
// A letter's faint edge: a key a little above black whose fill rounds to the background, or the
// other way round.
constexpr int kFaintEdge = 8;

Rgb Colour(const Json& entry) {
  return {entry[0].get<uint8_t>(), entry[1].get<uint8_t>(), entry[2].get<uint8_t>()};
}

int Difference(Rgb a, Rgb b) {
  return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

std::string Where(int x, int y, Rgb seen) {
  std::ostringstream text;
  text << x << "," << y << " is " << seen;
  return text.str();
}

// The first pixel of the region that is not the colour, as words; "" when all are.
std::string FirstOther(const ScreenImage& screen, Rect region, Rgb colour) {
  for (int y = region.top; y < region.bottom; ++y) {
    for (int x = region.left; x < region.right; ++x) {
      if (screen.At(x, y) != colour) return Where(x, y, screen.At(x, y));
    }
  }
  return "";
}

// The rows a line's ink may reach: from its top down one and a half times its size.
Rect LineBand(const CardModel& card, int n, Rect fill) {
  const Json& layer = card.Layer(n);
  const int size = card.tables()["sizes"][layer["size"].get<int>()].get<int>();
  const int top = fill.top + layer["y"].get<int>();
  return {fill.left + layer["x"].get<int>(), top, fill.right, top + size * 3 / 2 + 4};
}

bool Within(Rect inner, Rect outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Crosses(Rect a, Rect b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool HasInk(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c != ' '; });
}

CheckResult CoversMonitor(const ScreenImage& screen, const CardModel& card, Rect fill, Rgb background) {
  std::vector<Rect> edges = {
      {fill.left, fill.top, fill.right, fill.top + 1},                 // top row
      {fill.left, fill.top, fill.left + 1, fill.bottom},               // left column
      {fill.right - 1, fill.top, fill.right, fill.top + kHelpBottom},  // right column above the lines
  };
  // The bottom row, unless a line reaches down to it.
  const Rect bottom{fill.left, fill.bottom - 1, fill.right, fill.bottom};
  if (!Crosses(LineBand(card, 0, fill), bottom) && !Crosses(LineBand(card, 1, fill), bottom))
    edges.push_back(bottom);
  for (const Rect& edge : edges) {
    const std::string other = FirstOther(screen, edge, background);
    if (!other.empty()) return {"covers-monitor", false, "an edge of the card's monitor: " + other};
  }
  return {"covers-monitor", true, ""};
}

CheckResult DrivenState(const ScreenImage& screen, const CardModel& card, Rect fill, Rgb background) {
  std::string missing;
  for (int n = 0; n < 2; ++n) {
    const Json& layer = card.Layer(n);
    const Rgb colour = Colour(card.tables()["colours"][layer["colour"].get<int>()]);
    const Rect band = LineBand(card, n, fill);
    if (colour == background || !HasInk(layer["text"].get<std::string>()) || !Within(band, fill)) continue;
    if (screen.Count(colour, band) == 0) missing += "no ink of line " + std::to_string(n) + "; ";
  }
  const Rect help{fill.left, fill.top + kHelpTop, fill.right - kCornerWidth, fill.top + kHelpBottom};
  const bool helpShown = screen.Count(kHelpGrey, help) > 0;
  if (helpShown != card.card()["help"].get<bool>()) missing += helpShown ? "help shown; " : "no help; ";
  if (!missing.empty()) return {"driven-state", false, missing};
  return {"driven-state", true, ""};
}

CheckResult NothingElse(const ScreenImage& screen, Rect fill, Rgb background) {
  const Rect corner{fill.right - kCornerWidth, fill.top, fill.right, fill.top + kHelpBottom};
  const std::string other = FirstOther(screen, corner, background);
  if (!other.empty()) return {"nothing-else", false, "over the card's top right: " + other};
  return {"nothing-else", true, ""};
}

// The key is the fill's alpha: black where the fill is its background, grey to white where ink is,
// from the key's top-left corner, and black where it reaches beyond the fill.
CheckResult KeyMatte(const ScreenImage& screen, const CardModel& card, Rect fill, Rect key, Rgb background) {
  bool inkLikeBackground =
      Colour(card.tables()["colours"][card.Layer(0)["colour"].get<int>()]) == background ||
      Colour(card.tables()["colours"][card.Layer(1)["colour"].get<int>()]) == background;
  for (int y = 0; y < key.height(); ++y) {
    for (int x = 0; x < key.width(); ++x) {
      const Rgb k = screen.At(key.left + x, key.top + y);
      if (k.red != k.green || k.green != k.blue)
        return {"key-matte", false, "not grey: " + Where(key.left + x, key.top + y, k)};
      if (x >= fill.width() || y >= fill.height()) {
        if (k != e2e::kBlack)
          return {"key-matte", false, "beyond the fill: " + Where(key.left + x, key.top + y, k)};
        continue;
      }
      const Rgb f = screen.At(fill.left + x, fill.top + y);
      const bool fillIsBackground = Difference(f, background) <= kFaintEdge;
      if (k.red == 0 && !fillIsBackground)
        return {"key-matte", false, "ink without key: fill " + Where(fill.left + x, fill.top + y, f)};
      if (k.red > kFaintEdge && f == background && !inkLikeBackground)
        return {"key-matte", false, "key without ink: " + Where(key.left + x, key.top + y, k)};
    }
  }
  return {"key-matte", true, ""};
}

std::string Size(const ScreenImage& screen) {
  return std::to_string(screen.width()) + "x" + std::to_string(screen.height());
}

}  // namespace

std::vector<CheckResult> CheckScreen(const ScreenImage& screen, const CardModel& card,
                                     const Monitors& monitors) {
  std::vector<CheckResult> results;
  if (!monitors.fill) return results;
  const Rect fill = *monitors.fill;
  if (fill.right > screen.width() || fill.bottom > screen.height())
    return {{"covers-monitor", false, "the screen " + Size(screen) + " does not hold the card's monitor"}};
  const Rgb background = Colour(card.tables()["backgrounds"][card.card()["background"].get<int>()]);
  results.push_back(CoversMonitor(screen, card, fill, background));
  results.push_back(DrivenState(screen, card, fill, background));
  results.push_back(NothingElse(screen, fill, background));
  if (monitors.key) {
    if (monitors.key->right > screen.width() || monitors.key->bottom > screen.height())
      results.push_back(
          {"key-matte", false, "the screen " + Size(screen) + " does not hold the key's monitor"});
    else
      results.push_back(KeyMatte(screen, card, fill, *monitors.key, background));
  }
  return results;
}

bool AllOk(const std::vector<CheckResult>& results) {
  return std::all_of(results.begin(), results.end(), [](const CheckResult& r) { return r.ok; });
}

std::string FirstFailure(const std::vector<CheckResult>& results) {
  for (const CheckResult& r : results) {
    if (!r.ok) return r.check + ": " + r.detail;
  }
  return "";
}

}  // namespace zz::show
