#include "display/input/sdl_event_source.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

#include "display/keyboard/utf8_decoder.h"

namespace zz {
namespace {

// The key map: the Windows virtual-key code of an SDL key, so the key tables are the same on
// every platform.

struct PositionedKey {
  SDL_Scancode scancode;
  uint8_t key;
};

// Keys known by their position. Punctuation gets the Windows codes of its US position.
constexpr PositionedKey kPositionedKeys[] = {
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_NONUSHASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_RSHIFT, 161},
    {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_RCTRL, 163},
    {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_MUTE, 173},
    {SDL_SCANCODE_VOLUMEDOWN, 174},
    {SDL_SCANCODE_VOLUMEUP, 175},
    {SDL_SCANCODE_AUDIONEXT, 176},
    {SDL_SCANCODE_AUDIOPREV, 177},
    {SDL_SCANCODE_AUDIOSTOP, 178},
    {SDL_SCANCODE_AUDIOPLAY, 179},
};

constexpr void FillRange(std::array<uint8_t, SDL_NUM_SCANCODES>& table, SDL_Scancode first, SDL_Scancode last,
                         int firstKey) {
  for (int code = first; code <= last; ++code) {
    table[static_cast<std::size_t>(code)] = static_cast<uint8_t>(firstKey + (code - first));
  }
}

constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kKeyOfScancode = [] {
  std::array<uint8_t, SDL_NUM_SCANCODES> table{};
  FillRange(table, SDL_SCANCODE_A, SDL_SCANCODE_Z, 'A');
  FillRange(table, SDL_SCANCODE_1, SDL_SCANCODE_9, '1');
  FillRange(table, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, 97);
  FillRange(table, SDL_SCANCODE_F1, SDL_SCANCODE_F12, 112);
  FillRange(table, SDL_SCANCODE_F13, SDL_SCANCODE_F24, 124);
  for (const PositionedKey& entry : kPositionedKeys) table[entry.scancode] = entry.key;
  return table;
}();

// Letters follow the active layout (the key's symbol), as Windows' virtual keys do; every other
// key is known by its position, so the numeric keypad keeps its own codes whatever NumLock says.
// Returns 0 for a key without a code.
int32_t VirtualKeyOf(const SDL_Keysym& key) {
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return 'A' + static_cast<int32_t>(key.sym - SDLK_a);
  const int code = static_cast<int>(key.scancode);  // events may be pushed by anyone: check the range
  if (code < 0 || code >= SDL_NUM_SCANCODES) return 0;
  return kKeyOfScancode[static_cast<std::size_t>(code)];
}

constexpr int32_t kVkLeftWindows = 91;
constexpr int32_t kVkRightWindows = 92;
constexpr int32_t kDeleteCharacter = 127;

// Bit of a modifier key in the down-state mask, or 0 for other keys.
uint32_t ModifierBit(int32_t keyCode) {
  if (keyCode >= kVkLeftShift && keyCode <= kVkRightAlt) return 1u << (keyCode - kVkLeftShift);
  if (keyCode == kVkLeftWindows) return 1u << 6;
  if (keyCode == kVkRightWindows) return 1u << 7;
  return 0;
}

constexpr uint32_t kShiftKeys = 0b00000011;
constexpr uint32_t kCtrlKeys = 0b00001100;
constexpr uint32_t kAltKeys = 0b00110000;
constexpr uint32_t kRightAltKey = 0b00100000;
constexpr uint32_t kWindowsKeys = 0b11000000;

bool IsLetter(int32_t keyCode) {
  return keyCode >= 'A' && keyCode <= 'Z';
}

bool IsControlCharacter(int32_t character) {
  return character < 32 || character == kDeleteCharacter;
}

}  // namespace

KeyboardWiring::KeyboardWiring(KeyboardLayer& keyboard, std::function<void(const SDL_Event&)> onOtherEvent)
    : keyboard_(keyboard), events_(std::move(onOtherEvent)) {
  keyboard_.SetEventSource(&events_);
  events_.TakePending(keyboard_);
  keyboard_.Empty();
  keyboard_.AddRecorder();
}

KeyboardWiring::~KeyboardWiring() {
  keyboard_.RemoveRecorder();
  keyboard_.Empty();
  keyboard_.SetEventSource(nullptr);
}

SdlEventSource::SdlEventSource(std::function<void(const SDL_Event&)> onOtherEvent)
    : onOtherEvent_(std::move(onOtherEvent)) {}

void SdlEventSource::TakePending(KeyboardLayer& layer) {
  // Only what is pending now: input that arrives meanwhile waits for the next query, so a flood
  // cannot hold a query. (SDL_PollEvent's own end marker cannot be queued when the queue is full.)
  if (pumpDue_) SDL_PumpEvents();
  pumpDue_ = false;
  int left = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
  std::array<SDL_Event, 64> batch;
  while (left > 0) {
    const int taken = SDL_PeepEvents(batch.data(), std::min(left, static_cast<int>(batch.size())),
                                     SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (taken <= 0) break;
    left -= taken;
    for (int i = 0; i < taken; ++i) Translate(batch[static_cast<std::size_t>(i)], layer);
  }
  TypeAltLetterWithoutText(layer);
}

void SdlEventSource::WaitForInput(uint32_t timeoutMs) {
  // With no event to fill, SDL only waits: the event stays queued for the next query.
  SDL_WaitEventTimeout(nullptr, timeoutMs > INT_MAX ? INT_MAX : static_cast<int>(timeoutMs));
}

void SdlEventSource::Wake() {
  // SDL wakes its waiting thread for any event pushed, from any thread; the event itself is
  // passed on and means nothing.
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

void SdlEventSource::Translate(const SDL_Event& event, KeyboardLayer& layer) {
  windowsKeys_.Note(event);
  if (event.type == SDL_SYSWMEVENT) return;  // window messages serve only the key codes
  // SDL sends the text of a key right after its key-down: anything else means none came.
  if (event.type != SDL_TEXTINPUT) TypeAltLetterWithoutText(layer);
  switch (event.type) {
    case SDL_KEYDOWN:
      OnKeyDown(event, layer);
      break;
    case SDL_KEYUP:
      OnKeyUp(event, layer);
      break;
    case SDL_TEXTINPUT:
      OnText(event, layer);
      break;
    case SDL_WINDOWEVENT:
      OnWindowEvent(event, layer);
      break;
    case SDL_QUIT:
      break;  // only ESC ends the program
    default:
      PassOn(event);
      break;
  }
}

void SdlEventSource::OnKeyDown(const SDL_Event& event, KeyboardLayer& layer) {
  NoteSignOfFocus(layer);
  const int32_t keyCode = KeyCodeOf(event.key);
  TrackModifier(keyCode, true);
  DecideTextFromKeys();
  if (keyCode <= 0 || keyCode >= KeyboardLayer::kKeyCount) return;
  layer.Emit(KeyEvent(event.key.repeat == 0 ? kKeyDown : kKeyRepeat, keyCode, flags_));
  if (const int32_t character = CharacterOfKey(keyCode)) Type(layer, character);
  const bool altOnly = (flags_ & (kAltFlag | kCtrlFlag)) == kAltFlag;
  if (altOnly && IsLetter(keyCode)) altLetter_ = (flags_ & kShiftFlag) != 0 ? keyCode : keyCode + ('a' - 'A');
}

void SdlEventSource::OnKeyUp(const SDL_Event& event, KeyboardLayer& layer) {
  const int32_t keyCode = KeyCodeOf(event.key);
  TrackModifier(keyCode, false);
  DecideTextFromKeys();
  if (keyCode <= 0 || keyCode >= KeyboardLayer::kKeyCount) return;
  layer.Emit(KeyEvent(kKeyUp, keyCode, flags_));
}

void SdlEventSource::OnText(const SDL_Event& event, KeyboardLayer& layer) {
  NoteSignOfFocus(layer);
  altLetter_ = 0;  // the text is the letter
  if (dropText_) return;
  // A pushed event need not be terminated: never look past the buffer.
  const char* const buffer = event.text.text;
  const void* const end = std::memchr(buffer, '\0', sizeof event.text.text);
  const std::string_view text(
      buffer, end != nullptr ? static_cast<const char*>(end) - buffer : sizeof event.text.text);
  for (std::size_t offset = 0; offset < text.size();) {
    const int32_t character = NextCodePoint(text, &offset);
    if (character != kNoCodePoint && !IsControlCharacter(character)) Type(layer, character);
  }
}

void SdlEventSource::OnWindowEvent(const SDL_Event& event, KeyboardLayer& layer) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return;  // only ESC ends the program
    case SDL_WINDOWEVENT_FOCUS_LOST:
      keyboardHeld_ = false;
      StartAfresh(layer);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      NoteSignOfFocus(layer);
      break;
    default:
      break;
  }
  PassOn(event);
}

void SdlEventSource::PassOn(const SDL_Event& event) {
  if (onOtherEvent_) onOtherEvent_(event);
}

void SdlEventSource::NoteSignOfFocus(KeyboardLayer& layer) {
  if (!std::exchange(keyboardHeld_, true)) StartAfresh(layer);
}

// Windows' own code when its key message came just before, else the key map's.
int32_t SdlEventSource::KeyCodeOf(const SDL_KeyboardEvent& key) {
  const int32_t windowsCode = windowsKeys_.TakeCodeOf(key);
  return windowsCode != 0 ? windowsCode : VirtualKeyOf(key.keysym);
}

void SdlEventSource::TrackModifier(int32_t keyCode, bool down) {
  const uint32_t bit = ModifierBit(keyCode);
  if (bit == 0) return;
  modifierKeysDown_ = down ? (modifierKeysDown_ | bit) : (modifierKeysDown_ & ~bit);
  flags_ = ((modifierKeysDown_ & kShiftKeys) != 0 ? kShiftFlag : 0) |
           ((modifierKeysDown_ & kCtrlKeys) != 0 ? kCtrlFlag : 0) |
           ((modifierKeysDown_ & kAltKeys) != 0 ? kAltFlag : 0) |
           ((modifierKeysDown_ & kWindowsKeys) != 0 ? kWindowsKeyFlag : 0);
}

void SdlEventSource::DecideTextFromKeys() {
  // Decided at the key event, not when the text is read: by then SDL's own state may have moved on.
  dropText_ = (flags_ & kCtrlFlag) != 0 && (modifierKeysDown_ & kRightAltKey) == 0;
}

int32_t SdlEventSource::CharacterOfKey(int32_t keyCode) const {
  const bool ctrl = (flags_ & kCtrlFlag) != 0;
  switch (keyCode) {
    case kVkBackspace:
      return ctrl ? kDeleteCharacter : 8;
    case kVkEnter:
      return 13;
    case kVkTab:
      return 9;
    case kVkEscape:
      return 27;
    default:
      break;
  }
  const bool ctrlOnly = (flags_ & (kCtrlFlag | kAltFlag)) == kCtrlFlag;
  return ctrlOnly && IsLetter(keyCode) ? keyCode - 'A' + 1 : 0;
}

void SdlEventSource::TypeAltLetterWithoutText(KeyboardLayer& layer) {
  // On Windows SDL reports ALT+letter (WM_SYSCHAR) as no text; X11 does send it.
  if (altLetter_ == 0) return;
  const int32_t letter = std::exchange(altLetter_, 0);
  Type(layer, letter);
}

void SdlEventSource::StartAfresh(KeyboardLayer& layer) {
  // Keys change while another program has the keyboard: what the layer holds and the modifiers
  // held are of no use after a change of the focus.
  layer.Empty();
  modifierKeysDown_ = 0;
  flags_ = 0;
  dropText_ = false;
  altLetter_ = 0;
}

void SdlEventSource::Type(KeyboardLayer& layer, int32_t character) const {
  layer.Emit(KeyEvent(kTypedCharacter, 0, flags_, character));
}

}  // namespace zz
