// The test's own connection to the X server, the one way the tests talk to it: it plays the
// keyboard through XTest and reads the screen back, as a person at that screen would press keys and
// look, and it does what another program on that desktop could (take the focus, hide and show a
// window, paint over the screen, look at the pointer). Keys are named by their X keysym names
// ("space", "Escape", "Control_L", "BackSpace", "Right", "h", "1").
#pragma once

#include <sys/types.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "e2e/harness/screen_image.h"
#include "e2e/harness/window_identity.h"

namespace zz::e2e {

using WindowId = unsigned long;  // an X window
// The focus X gives to whatever window the pointer is over: the keyboard on nobody in particular.
constexpr WindowId kPointerRoot = 1;

class XClient {
 public:
  // Connects; throws when the display cannot be opened or lacks the XTest extension.
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // Whether some client window (not the root) holds the keyboard focus: keys sent before the
  // program's window has it are lost.
  bool ClientWindowHasFocus();
  // Whether keys sent now reach a client window: it holds the focus, or the focus follows the
  // pointer (X's default, which Wine leaves as it is without a window manager) and the pointer is
  // over one.
  bool KeysReachAClientWindow();
  WindowId FocusedWindow();
  // Whether a window manager takes on the windows mapped from now on: it has announced itself and
  // holds the redirection of the root's windows. xfwm4 announces itself first, and a window mapped
  // in between is shown as it is and taken on later, with a frame.
  bool WindowManagerAtWork();
  // Whether a client owns the selection: a compositing manager owns _NET_WM_CM_S<screen> while it
  // composites.
  bool SelectionOwned(const std::string& selection);
  // Gives the window the keyboard; when that window goes, the keyboard falls back to its parent,
  // or to nobody when `fallBackToNobody`.
  void Focus(WindowId window, bool fallBackToNobody = false);

  // The whole screen of the root window.
  ScreenImage Capture();
  // That part of it, read in one request as the whole screen is: what the server shows there at
  // one instant.
  ScreenImage Capture(Rect region);
  // Paints the full-width band of rows top..bottom-1 straight through every window, as a client
  // drawing over others does: no window is told (no expose event).
  void PaintBand(int top, int bottom, Rgb colour);

  // Any client's window, hidden and shown again as a window manager or a pager may.
  void Unmap(WindowId window);
  void Map(WindowId window);
  // A window of this client's own, one pixel in the corner so that it hides nothing, which counts
  // the key presses it receives.
  WindowId OpenCornerWindow();
  // A window of this client's own over that part of the screen, hiding what is there until it is
  // closed.
  WindowId OpenWindowOver(Rect area);
  void Close(WindowId window);
  // Where the window stands among the screen's top-level windows from the bottom up (for a window
  // a window manager has framed, where its frame stands); -1 when it is not there.
  int StackingPlace(WindowId window);
  // Key presses this client's windows have received so far.
  int KeyPressesReceived();

  // Where the pointer is on the screen, and how many pixels of its image are not fully
  // transparent: 0 when it is hidden.
  std::pair<int, int> PointerPosition();
  // Moves the pointer there, as a person moving the mouse.
  void MovePointer(int x, int y);
  // Clicks the first button where the pointer is.
  void Click();
  int VisiblePointerPixels();

  // How a desktop knows the top-level window whose _NET_WM_PID is `pid`; none when there is none.
  std::optional<WindowIdentity> IdentityOfProcessWindow(pid_t pid);

  void Press(std::string_view key);
  void Release(std::string_view key);
  // Presses and releases one key.
  void Tap(std::string_view key);
  // Holds the modifiers, taps the key, lets the modifiers go: Chord({"Control_L"}, "s").
  void Chord(std::initializer_list<std::string_view> modifiers, std::string_view key);
  // Holds a key down for a while, so that the server's auto-repeat runs.
  void Hold(std::string_view key, std::chrono::milliseconds duration);
  // Types printable ASCII text, with SHIFT where the keymap needs it.
  void Type(std::string_view text);

 private:
  struct Connection;
  unsigned KeyCode(std::string_view key);
  void SendKey(unsigned keycode, bool down);

  std::unique_ptr<Connection> connection_;
};

}  // namespace zz::e2e
