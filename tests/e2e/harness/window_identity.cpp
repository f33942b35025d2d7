/*
 * Finds the top-level window whose _NET_WM_PID equals a process id by searching the children of
 * the root window. It then reads that window's WM_NAME, the class part of its WM_CLASS, and the
 * first image of its _NET_WM_ICON. Each helper frees whatever Xlib allocated and returns an empty
 * value when the property is absent or malformed. A missing name, class or icon therefore leaves
 * that field empty instead of failing the lookup.
 */
#include "e2e/harness/window_identity.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zz::e2e {

namespace {

// A property of 32-bit items (CARDINAL, as _NET_WM_PID and _NET_WM_ICON are); Xlib hands each
// out in a long.
std::vector<unsigned long> CardinalProperty(Display* x, Window window, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  // Asks for up to 2^20 items without deleting the property, and only of type CARDINAL. A property
  // of another type or format yields an empty vector.
  if (XGetWindowProperty(x, window, XInternAtom(x, name, False), 0, 1 << 20, False, XA_CARDINAL, &type,
                         &format, &count, &remaining, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    values.assign(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

std::optional<Window> WindowOfProcess(Display* x, pid_t pid) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::optional<Window> found;
  if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count) == 0) return found;
  // The pid is compared as a one-item vector, so a property holding more or fewer values never
  // matches.
  const std::vector<unsigned long> wanted{static_cast<unsigned long>(pid)};
  for (unsigned i = 0; i < count && !found; ++i) {
    // Only direct children of the root are searched, and the loop stops at the first match.
    if (CardinalProperty(x, children[i], "_NET_WM_PID") == wanted) found = children[i];
  }
  if (children != nullptr) XFree(children);
  return found;
}

std::string Name(Display* x, Window window) {
  char* name = nullptr;
  std::string text;
  if (XFetchName(x, window, &name) != 0 && name != nullptr) text = name;
  if (name != nullptr) XFree(name);
  return text;
}

std::string ClassName(Display* x, Window window) {
  XClassHint hint{};
  std::string text;
  if (XGetClassHint(x, window, &hint) != 0 && hint.res_class != nullptr) text = hint.res_class;
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return text;
}

// _NET_WM_ICON holds images one after another, each as width, height, then its pixels.
void ReadIcon(Display* x, Window window, WindowIdentity& identity) {
  const std::vector<unsigned long> icon = CardinalProperty(x, window, "_NET_WM_ICON");
  // Requires a nonzero width and height and at least width * height pixels after them. For
  // example, {2, 2, p0, p1, p2} has only 3 pixels where 4 are needed, so it is rejected and the
  // icon fields stay empty.
  if (icon.size() < 2 || icon[0] == 0 || icon[1] == 0 || icon.size() - 2 < icon[0] * icon[1]) return;
  identity.iconWidth = static_cast<int>(icon[0]);
  identity.iconHeight = static_cast<int>(icon[1]);
  for (std::size_t i = 2; i < 2 + icon[0] * icon[1]; ++i)
    identity.iconPixels.push_back(icon[i] & 0xffffffffu);
}

}  // namespace

std::optional<WindowIdentity> ReadIdentityOfProcessWindow(Display* x, pid_t pid) {
  const std::optional<Window> window = WindowOfProcess(x, pid);
  if (!window) return std::nullopt;
  WindowIdentity identity;
  identity.name = Name(x, *window);
  identity.className = ClassName(x, *window);
  ReadIcon(x, *window, identity);
  return identity;
}

}  // namespace zz::e2e
