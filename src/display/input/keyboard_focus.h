// Whether the window holds the keyboard, as far as the order of its events tells, and so when the
// keyboard layer starts afresh: when the window loses the keyboard, and again when it has it back,
// so that nothing from before a change of the focus outlives it.
//
// The keyboard is back at the first sign of it: SDL's report of the focus, or a key that reaches
// the window before that report, since only the window that holds the keyboard gets keys. The
// report may well come second: SDL on X11 holds a focus that comes soon after a display-mode change
// back for 200 ms and passes on the keys typed meanwhile first. Started afresh at the report, the
// layer would throw away keys the focused window got.
#pragma once

#include <utility>

namespace zz {

class KeyboardFocus {
 public:
  // The window lost the keyboard (the layer starts afresh then, always).
  void Lost() { held_ = false; }

  // A sign that the window holds the keyboard: SDL's report of the focus, a key pressed or text
  // typed (not a release: SDL releases the keys it had down itself when the focus goes). Whether
  // the layer starts afresh: at the first sign since the keyboard was lost, or since the start.
  bool Held() { return !std::exchange(held_, true); }

 private:
  bool held_ = false;
};

}  // namespace zz
