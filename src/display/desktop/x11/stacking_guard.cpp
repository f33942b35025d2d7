#include "display/desktop/x11/stacking_guard.h"

#include <vector>

#include "display/desktop/x11/window_mapping.h"
#include "display/desktop/x11/x_connection.h"

namespace zz {
namespace {

bool Overlap(const ScreenArea& a, const ScreenArea& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// One of the root's children above the card, as the server has it now.
struct Above {
  xcb_window_t window;
  XReply<xcb_get_window_attributes_reply_t> attributes;
  XReply<xcb_get_geometry_reply_t> geometry;
};

// Drawn where it is: mapped and with pixels of its own (an input-only window shows nothing).
bool DrawnOver(const Above& above, const ScreenArea& card) {
  if (above.attributes == nullptr || above.geometry == nullptr) return false;  // gone meanwhile
  if (above.attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
      above.attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
    return false;
  const int32_t border = above.geometry->border_width;
  return Overlap(card, {above.geometry->x, above.geometry->y, above.geometry->width + 2 * border,
                        above.geometry->height + 2 * border});
}

}  // namespace

StackingGuard::StackingGuard(const XConnection& x, xcb_window_t card) : x_(x), card_(card) {}

void StackingGuard::Hear(const xcb_generic_event_t& event) {
  switch (event.response_type & 0x7f) {
    case XCB_MAP_NOTIFY:
    case XCB_CONFIGURE_NOTIFY:
    case XCB_CIRCULATE_NOTIFY:
    case XCB_REPARENT_NOTIFY:
      heard_ = true;
      break;
    default:
      break;
  }
}

void StackingGuard::Keep() {
  if (!heard_) return;
  heard_ = false;
  const xcb_window_t topLevel = TopLevel();
  const std::optional<ScreenArea> card = CardArea();
  if (topLevel == kNoXWindow || !card) return;
  const auto tree = x_.Answer(xcb_query_tree_reply, xcb_query_tree(x_.get(), x_.root()));
  if (tree == nullptr) return;
  // The children from the bottom up: those after the card's are above it. All asked at once.
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  int first = count;
  for (int i = 0; i < count; ++i) {
    if (children[i] == topLevel) first = i + 1;
  }
  std::vector<xcb_get_window_attributes_cookie_t> attributesAsked;
  std::vector<xcb_get_geometry_cookie_t> geometryAsked;
  for (int i = first; i < count; ++i) {
    attributesAsked.push_back(xcb_get_window_attributes(x_.get(), children[i]));
    geometryAsked.push_back(xcb_get_geometry(x_.get(), children[i]));
  }
  std::vector<Above> over;
  for (std::size_t i = 0; i < attributesAsked.size(); ++i) {
    Above above{children[first + i], x_.Answer(xcb_get_window_attributes_reply, attributesAsked[i]),
                x_.Answer(xcb_get_geometry_reply, geometryAsked[i])};
    if (DrawnOver(above, *card)) over.push_back(std::move(above));
  }
  if (over.empty()) return;
  // A window manager stacks the windows it frames itself, the card above them.
  const bool managed = MappingRedirected(x_);
  for (const Above& above : over) {
    if (managed && above.attributes->override_redirect == 0) continue;
    const uint32_t beneath[] = {topLevel, XCB_STACK_MODE_BELOW};
    xcb_configure_window(x_.get(), above.window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                         beneath);
  }
  x_.Flush();
}

// The card's ancestor among the root's children: its frame under a window manager.
xcb_window_t StackingGuard::TopLevel() const {
  xcb_window_t window = card_;
  for (;;) {
    const auto tree = x_.Answer(xcb_query_tree_reply, xcb_query_tree(x_.get(), window));
    if (tree == nullptr) return kNoXWindow;
    if (tree->parent == x_.root()) return window;
    window = tree->parent;
  }
}

std::optional<ScreenArea> StackingGuard::CardArea() const {
  const auto geometryAsked = xcb_get_geometry(x_.get(), card_);
  const auto placeAsked = xcb_translate_coordinates(x_.get(), card_, x_.root(), 0, 0);
  const auto geometry = x_.Answer(xcb_get_geometry_reply, geometryAsked);
  const auto place = x_.Answer(xcb_translate_coordinates_reply, placeAsked);
  if (geometry == nullptr || place == nullptr) return std::nullopt;
  return ScreenArea{place->dst_x, place->dst_y, geometry->width, geometry->height};
}

}  // namespace zz
