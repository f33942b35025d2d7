#include "display/desktop/x11/place_follower.h"

#include "display/desktop/x11/x_connection.h"

namespace zz {
namespace {

// Where the window is on the screen now, whoever moved it last (SDL itself puts a full-screen
// window back on the monitor it read at start when the window is shown again).
std::optional<ScreenArea> WindowArea(const XConnection& x, xcb_window_t window) {
  const auto geometryAsked = xcb_get_geometry(x.get(), window);
  const auto placeAsked = xcb_translate_coordinates(x.get(), window, x.root(), 0, 0);
  const auto geometry = x.Answer(xcb_get_geometry_reply, geometryAsked);
  const auto place = x.Answer(xcb_translate_coordinates_reply, placeAsked);
  if (geometry == nullptr || place == nullptr) return std::nullopt;
  return ScreenArea{place->dst_x, place->dst_y, geometry->width, geometry->height};
}

std::optional<ScreenArea> ScreenSize(const XConnection& x) {
  const auto root = x.Answer(xcb_get_geometry_reply, xcb_get_geometry(x.get(), x.root()));
  if (root == nullptr) return std::nullopt;
  return ScreenArea{0, 0, root->width, root->height};
}

// Above and left of the screen, which always starts at 0,0: no monitor shows that.
ScreenArea OutOfSight(const ScreenArea& window) {
  return {-window.width, -window.height, window.width, window.height};
}

}  // namespace

std::unique_ptr<PlaceFollower> PlaceFollower::ForWindow(const XConnection& x, xcb_window_t window) {
  const std::optional<ScreenArea> area = WindowArea(x, window);
  if (!area) return nullptr;
  if (area == ScreenSize(x)) return std::unique_ptr<PlaceFollower>(new PlaceFollower(x, window, ""));
  const std::vector<XMonitor> monitors = ReadXMonitors(x);
  const XMonitor* there = MonitorsAt({*area}, monitors).front();
  if (there == nullptr || there->name.empty()) return nullptr;
  return std::unique_ptr<PlaceFollower>(new PlaceFollower(x, window, there->name));
}

void PlaceFollower::Follow() {
  const std::optional<ScreenArea> now = WindowArea(x_, window_);
  if (!now) return;
  const std::optional<ScreenArea> wanted = Wanted(*now);
  if (!wanted || *wanted == *now) return;
  const uint32_t place[] = {static_cast<uint32_t>(wanted->x), static_cast<uint32_t>(wanted->y),
                            static_cast<uint32_t>(wanted->width), static_cast<uint32_t>(wanted->height)};
  xcb_configure_window(
      x_.get(), window_,
      XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, place);
  x_.Flush();
}

std::optional<ScreenArea> PlaceFollower::Wanted(const ScreenArea& now) const {
  if (monitor_.empty()) return ScreenSize(x_);
  return AreaOf(ReadXMonitors(x_), monitor_).value_or(OutOfSight(now));
}

}  // namespace zz
