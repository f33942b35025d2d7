// Key input from SDL's event queue, translated the way the Windows key translation reports it:
// virtual-key codes, key-down / key-repeat / key-up, the modifier flags and typed characters; and
// the wiring that feeds the keyboard layer from it.
#pragma once

#include <cstdint>
#include <functional>

#include "display/input/windows_key_messages.h"
#include "display/keyboard/keyboard_layer.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace zz {

// Typed characters follow the key-down they belong to. SDL's text input gives the printable ones;
// the control characters (BACKSPACE 8, CTRL+BACKSPACE 127, ENTER 13, TAB 9, ESC 27, CTRL+letter
// 1..26) are made here from the key-down, since SDL reports no text for them. Text that arrives
// while CTRL is held is dropped (SDL types "1" for CTRL+1), unless the right ALT key is held too:
// Windows reports AltGr as left CTRL plus right ALT, and layouts type characters such as @ with it.
// CTRL with ALT makes no control character. ALT with a letter types the letter once: from SDL's
// text when it comes, else made here from the key.
//
// The layer starts afresh when the window loses the keyboard, and again when it has it back, so
// that nothing from before a change of the focus outlives it. Whether the window holds the
// keyboard is told by the order of its events: it is back at the first sign of it, SDL's report of
// the focus or a key that reaches the window before that report, since only the window that holds
// the keyboard gets keys. The report may well come second: SDL on X11 holds a focus that comes
// soon after a display-mode change back for 200 ms and passes on the keys typed meanwhile first.
// Started afresh at the report, the layer would throw away keys the focused window got.
class SdlEventSource final : public EventSource {
 public:
  // onOtherEvent gets every event that is not key input (render resets, exposes, focus changes).
  explicit SdlEventSource(std::function<void(const SDL_Event&)> onOtherEvent);

  void TakePending(KeyboardLayer& layer) override;
  void WaitForInput(uint32_t timeoutMs) override;
  void Wake() override;

  // Reading the window system's connection is the costly part of a query: the first query after
  // each present does it (as does every wait for input), and the other queries of the pass take
  // what SDL already holds.
  void PumpOnNextQuery() { pumpDue_ = true; }

 private:
  void Translate(const SDL_Event& event, KeyboardLayer& layer);
  void OnKeyDown(const SDL_Event& event, KeyboardLayer& layer);
  void OnKeyUp(const SDL_Event& event, KeyboardLayer& layer);
  void OnText(const SDL_Event& event, KeyboardLayer& layer);
  void OnWindowEvent(const SDL_Event& event, KeyboardLayer& layer);
  void PassOn(const SDL_Event& event);

  // A sign that the window holds the keyboard: SDL's report of the focus, a key pressed or text
  // typed (not a release: SDL releases the keys it had down itself when the focus goes). The first
  // since the keyboard was lost, or since the start, starts the layer afresh.
  void NoteSignOfFocus(KeyboardLayer& layer);
  int32_t KeyCodeOf(const SDL_KeyboardEvent& key);
  void TrackModifier(int32_t keyCode, bool down);
  void DecideTextFromKeys();
  int32_t CharacterOfKey(int32_t keyCode) const;
  void TypeAltLetterWithoutText(KeyboardLayer& layer);
  void StartAfresh(KeyboardLayer& layer);
  void Type(KeyboardLayer& layer, int32_t character) const;

  std::function<void(const SDL_Event&)> onOtherEvent_;
  uint32_t modifierKeysDown_ = 0;  // one bit per SHIFT, CTRL, ALT and Windows key, left and right
  int32_t flags_ = 0;              // as last recomputed
  bool dropText_ = false;          // CTRL was held (without AltGr) at the last key event
  int32_t altLetter_ = 0;          // ALT+letter typed, until its text comes
  bool pumpDue_ = true;
  bool keyboardHeld_ = false;  // a sign of the focus came since the keyboard was last lost
  WindowsKeyMessages windowsKeys_;
};

// The keyboard layer fed from SDL's event queue for as long as the wiring lives.
class KeyboardWiring {
 public:
  // Takes the keyboard: what is pending now is taken and discarded, the keyboard emptied and its
  // recorder added. onOtherEvent gets every event that is not key input.
  KeyboardWiring(KeyboardLayer& keyboard, std::function<void(const SDL_Event&)> onOtherEvent);
  // The recorder and the event source leave with it.
  ~KeyboardWiring();
  KeyboardWiring(const KeyboardWiring&) = delete;
  KeyboardWiring& operator=(const KeyboardWiring&) = delete;

  // After each present: see SdlEventSource.
  void PumpOnNextQuery() { events_.PumpOnNextQuery(); }

 private:
  KeyboardLayer& keyboard_;
  SdlEventSource events_;
};

}  // namespace zz
