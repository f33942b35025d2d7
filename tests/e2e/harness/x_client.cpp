/*
 * Wraps one Xlib connection that fakes keyboard, pointer and button input through the XTest
 * extension and reads the server's state back: focus, stacking order, selection owners, the
 * pointer and the screen's pixels. Each call that changes something on the server ends in XSync,
 * so the change has happened before the test looks. Key and button changes also sleep kKeyGap
 * after the sync. Key presses that arrive on this client's own windows are counted in the hidden
 * Connection, and only when KeyPressesReceived drains them from the event queue.
 */
#include "e2e/harness/x_client.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <stdexcept>
#include <thread>

namespace zz::e2e {

namespace {

// Two presses of one key closer than 2 ms are taken for auto-repeat by SDL's X11 backend; a
// short gap after each key change keeps every press a fresh press, as a person's would be.
constexpr std::chrono::milliseconds kKeyGap{8};

// Counts the zero bits below the mask's lowest set bit, so 0x00ff00 gives 8; a zero mask gives 0
// because the loop never runs.
int Shift(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Scales one colour field of a pixel to 0..255. With the 10-bit mask 0x3ff00000, a field of 1023
// gives 1023*255/1023 = 255 and a field of 512 gives 127. An 8-bit field is returned as it is, and
// a zero mask divides by 1 and gives 0.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
  const unsigned long value = (pixel & mask) >> Shift(mask);
  const unsigned long maximum = mask >> Shift(mask);
  return static_cast<uint8_t>(maximum == 255 ? value : value * 255 / (maximum == 0 ? 1 : maximum));
}

}  // namespace

// Reached only through a unique_ptr, so the header needs no Xlib declarations; keyPresses grows
// only in KeyPressesReceived.
struct XClient::Connection {
  ::Display* display = nullptr;
  int keyPresses = 0;  // counted so far on this client's own windows
};

XClient::XClient(const std::string& display) : connection_(std::make_unique<Connection>()) {
  connection_->display = XOpenDisplay(display.c_str());
  if (connection_->display == nullptr) throw std::runtime_error("cannot open X display " + display);
  // Every Press, Click and MovePointer fakes its input through XTest, so a server without it is
  // refused here, at the start.
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(connection_->display, &event, &error, &major, &minor)) {
    // The display is closed here because the destructor does not run for a constructor that
    // throws.
    XCloseDisplay(connection_->display);
    throw std::runtime_error("X display " + display + " has no XTest extension");
  }
}

XClient::~XClient() {
  XCloseDisplay(connection_->display);
}

bool XClient::ClientWindowHasFocus() {
  const ::Window focus = FocusedWindow();
  // None, PointerRoot and the root window all count as no client window, even though keys can
  // still reach a client under PointerRoot.
  return focus != None && focus != PointerRoot && focus != DefaultRootWindow(connection_->display);
}

bool XClient::KeysReachAClientWindow() {
  if (ClientWindowHasFocus()) return true;
  // None or the root as focus drops keys; only PointerRoot hands them to whatever window is under
  // the pointer.
  if (FocusedWindow() != PointerRoot) return false;
  ::Display* const display = connection_->display;
  ::Window root = None, child = None;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int buttons = 0;
  // child is the root's child under the pointer, None over the bare root; XQueryPointer returns
  // False when the pointer is on another screen.
  return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y,
                       &buttons) &&
         child != None;
}

WindowId XClient::FocusedWindow() {
  ::Window focus = 0;
  int revertTo = 0;
  XGetInputFocus(connection_->display, &focus, &revertTo);
  return focus;
}

bool XClient::WindowManagerAtWork() {
  ::Display* const display = connection_->display;
  const ::Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, root, &attributes) == 0) return false;
  // Only one client can select SubstructureRedirect on the root, and all_event_masks is the union
  // of every client's selections, so a set bit means some client holds it.
  if ((attributes.all_event_masks & SubstructureRedirectMask) == 0) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  // Asks for one WINDOW-typed item; count is 1 only when _NET_SUPPORTING_WM_CHECK exists with that
  // type, and data is freed whatever the outcome.
  const bool announced = XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type, &format,
                                            &count, &after, &data) == Success &&
                         count == 1;
  if (data != nullptr) XFree(data);
  return announced;
}

bool XClient::SelectionOwned(const std::string& selection) {
  ::Display* const display = connection_->display;
  return XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None;
}

void XClient::Focus(WindowId window, bool fallBackToNobody) {
  // XSync makes the server process the focus change before this returns, so a FocusedWindow call
  // right after it sees the new focus.
  XSetInputFocus(connection_->display, window, fallBackToNobody ? RevertToNone : RevertToParent, CurrentTime);
  XSync(connection_->display, False);
}

ScreenImage XClient::Capture() {
  ::Display* display = connection_->display;
  XWindowAttributes root{};
  // The root window's size is the whole screen's, so the no-argument Capture reads everything.
  XGetWindowAttributes(display, DefaultRootWindow(display), &root);
  return Capture(Rect{0, 0, root.width, root.height});
}

ScreenImage XClient::Capture(Rect region) {
  ::Display* display = connection_->display;
  XImage* image = XGetImage(display, DefaultRootWindow(display), region.left, region.top,
                            static_cast<unsigned>(region.width()), static_cast<unsigned>(region.height()),
                            AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("XGetImage of the root window failed");
  const int width = region.width();
  const int height = region.height();
  std::vector<Rgb> pixels(static_cast<std::size_t>(width) * height);
  // A 32-bit, least-significant-byte-first image is read word by word; every other pixel layout
  // goes through the slower XGetPixel.
  const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(image->data + static_cast<std::size_t>(y) * image->bytes_per_line);
    for (int x = 0; x < width; ++x) {
      const unsigned long p = direct ? row[x] : XGetPixel(image, x, y);
      pixels[static_cast<std::size_t>(y) * width + x] = {
          Channel(p, image->red_mask), Channel(p, image->green_mask), Channel(p, image->blue_mask)};
    }
  }
  // XDestroyImage frees the pixel data along with the XImage, after every pixel has been copied
  // into `pixels`.
  XDestroyImage(image);
  return ScreenImage(width, height, std::move(pixels));
}

void XClient::PaintBand(int top, int bottom, Rgb colour) {
  ::Display* display = connection_->display;
  const ::Window root = DefaultRootWindow(display);
  XGCValues values{};
  // The pixel value of a 24-bit TrueColor screen, the tests' own.
  values.foreground = static_cast<unsigned long>(colour.red) << 16 | colour.green << 8 | colour.blue;
  // IncludeInferiors lets drawing on the root go over its child windows instead of being clipped
  // by them.
  values.subwindow_mode = IncludeInferiors;
  GC gc = XCreateGC(display, root, GCForeground | GCSubwindowMode, &values);
  // The band covers rows top..bottom-1, so top 100 and bottom 120 fill 20 rows across the full
  // width of screen 0.
  XFillRectangle(display, root, gc, 0, top, static_cast<unsigned>(DisplayWidth(display, 0)),
                 static_cast<unsigned>(bottom - top));
  XFreeGC(display, gc);
  XSync(display, False);
}

void XClient::Unmap(WindowId window) {
  XUnmapWindow(connection_->display, window);
  XSync(connection_->display, False);
}

void XClient::Map(WindowId window) {
  XMapWindow(connection_->display, window);
  XSync(connection_->display, False);
}

WindowId XClient::OpenCornerWindow() {
  ::Display* display = connection_->display;
  // A black 1x1 window at 0,0 with no border; selecting KeyPressMask makes the server queue its
  // key presses on this connection for KeyPressesReceived.
  const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, window, KeyPressMask);
  Map(window);
  return window;
}

WindowId XClient::OpenWindowOver(Rect area) {
  ::Display* display = connection_->display;
  // The white background makes the window hide what lies under it as soon as it is mapped.
  const ::Window window = XCreateSimpleWindow(
      display, DefaultRootWindow(display), area.left, area.top, static_cast<unsigned>(area.width()),
      static_cast<unsigned>(area.height()), 0, 0, WhitePixel(display, DefaultScreen(display)));
  Map(window);
  return window;
}

void XClient::Close(WindowId window) {
  XDestroyWindow(connection_->display, window);
  XSync(connection_->display, False);
}

int XClient::StackingPlace(WindowId window) {
  ::Display* display = connection_->display;
  const ::Window root = DefaultRootWindow(display);
  // The window's ancestor just below the root: itself, or the frame a window manager put round it.
  ::Window topLevel = window;
  // Climbs parent by parent until the root's direct child, since a reparenting window manager can
  // put one or more frames between the window and the root.
  while (true) {
    ::Window treeRoot = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    // A window that no longer exists fails XQueryTree and yields -1.
    if (XQueryTree(display, topLevel, &treeRoot, &parent, &children, &count) == 0) return -1;
    if (children != nullptr) XFree(children);
    if (parent == root) break;
    topLevel = parent;
  }
  ::Window treeRoot = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, root, &treeRoot, &parent, &children, &count) == 0) return -1;
  int place = -1;
  // XQueryTree lists the root's children from bottom to top, so the index is the stacking place, 0
  // being the lowest.
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == topLevel) place = static_cast<int>(i);
  }
  if (children != nullptr) XFree(children);
  return place;
}

int XClient::KeyPressesReceived() {
  // The sync first brings in every key event the server has already sent; XCheckMaskEvent then
  // takes only KeyPress events and leaves the rest queued.
  XSync(connection_->display, False);
  XEvent event;
  while (XCheckMaskEvent(connection_->display, KeyPressMask, &event)) ++connection_->keyPresses;
  return connection_->keyPresses;
}

std::pair<int, int> XClient::PointerPosition() {
  ::Window root = 0, child = 0;
  int x = 0, y = 0, windowX = 0, windowY = 0;
  unsigned mask = 0;
  // The return value is ignored: when the pointer is on another screen x and y may not be set and
  // stay 0.
  XQueryPointer(connection_->display, DefaultRootWindow(connection_->display), &root, &child, &x, &y,
                &windowX, &windowY, &mask);
  return {x, y};
}

void XClient::MovePointer(int x, int y) {
  XTestFakeMotionEvent(connection_->display, DefaultScreen(connection_->display), x, y, CurrentTime);
  XSync(connection_->display, False);
}

void XClient::Click() {
  // Presses and then releases button 1, with each change synced and spaced by kKeyGap, as keys
  // are.
  for (const Bool down : {True, False}) {
    XTestFakeButtonEvent(connection_->display, 1, down, CurrentTime);
    XSync(connection_->display, False);
    std::this_thread::sleep_for(kKeyGap);
  }
}

int XClient::VisiblePointerPixels() {
  XFixesCursorImage* image = XFixesGetCursorImage(connection_->display);
  if (image == nullptr) throw std::runtime_error("XFixes gave no pointer image");
  int visible = 0;
  // Each cursor pixel holds ARGB with alpha in bits 24..31, so a pixel counts when its alpha is
  // anything but 0.
  for (int i = 0; i < image->width * image->height; ++i) visible += (image->pixels[i] >> 24) != 0 ? 1 : 0;
  XFree(image);
  return visible;
}

std::optional<WindowIdentity> XClient::IdentityOfProcessWindow(pid_t pid) {
  return ReadIdentityOfProcessWindow(connection_->display, pid);
}

unsigned XClient::KeyCode(std::string_view key) {
  // Both a name XStringToKeysym does not know and a keysym with no key in the current keymap end
  // as code 0 and throw.
  const KeySym symbol = XStringToKeysym(std::string(key).c_str());
  const ::KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(connection_->display, symbol);
  if (code == 0) throw std::invalid_argument("no key for \"" + std::string(key) + "\" in the keymap");
  return code;
}

void XClient::SendKey(unsigned keycode, bool down) {
  XTestFakeKeyEvent(connection_->display, keycode, down ? True : False, CurrentTime);
  XSync(connection_->display, False);
  // Sleeping after the sync keeps consecutive key changes at least kKeyGap apart on the server.
  std::this_thread::sleep_for(kKeyGap);
}

void XClient::Press(std::string_view key) {
  SendKey(KeyCode(key), true);
}

void XClient::Release(std::string_view key) {
  SendKey(KeyCode(key), false);
}

void XClient::Tap(std::string_view key) {
  Press(key);
  Release(key);
}

void XClient::Chord(std::initializer_list<std::string_view> modifiers, std::string_view key) {
  for (std::string_view modifier : modifiers) Press(modifier);
  Tap(key);
  // Modifiers are released in the reverse of their press order: Chord({"Control_L", "Shift_L"},
  // "s") lets Shift_L go first.
  for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) Release(*it);
}

void XClient::Hold(std::string_view key, std::chrono::milliseconds duration) {
  Press(key);
  // A duration longer than the server's auto-repeat delay produces repeated presses before the
  // release.
  std::this_thread::sleep_for(duration);
  Release(key);
}

void XClient::Type(std::string_view text) {
  // Looked up once before the loop, so a keymap without Shift_L makes even unshifted text throw.
  const unsigned shift = KeyCode("Shift_L");
  for (const char c : text) {
    if (c < 0x20 || c > 0x7e) throw std::invalid_argument("Type takes printable ASCII only");
    // The keysyms of printable ASCII are the characters' own codes.
    const KeySym symbol = static_cast<unsigned char>(c);
    const ::KeyCode code = XKeysymToKeycode(connection_->display, symbol);
    if (code == 0) throw std::invalid_argument(std::string("no key types '") + c + "'");
    // Compares the keysym at group 0, level 0 of the found key. For 'A', the key's unshifted
    // keysym is 'a', which differs, so Shift is held; for 'a' they match and no Shift is sent.
    const bool shifted = XkbKeycodeToKeysym(connection_->display, code, 0, 0) != symbol;
    if (shifted) SendKey(shift, true);
    SendKey(code, true);
    SendKey(code, false);
    if (shifted) SendKey(shift, false);
  }
}

}  // namespace zz::e2e
