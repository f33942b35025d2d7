/*
 * Keeps per-key pressed state, hit counts and a ring buffer of typed characters, all fed only by
 * the recorder handler on the key-event hook. Each query first pulls pending input from the event
 * source, which calls Emit. Emit passes the event through the handlers in priority order, each one
 * receiving what the previous one returned, so a handler placed before the recorder can alter or
 * withhold what gets recorded.
 */
#include "display/keyboard/keyboard_layer.h"

#include <algorithm>
#include <limits>

namespace zz {

void KeyboardLayer::AddHandler(HookHandler handler, void* context, int32_t priority) {
  // Insert after every handler of equal or higher priority: equal priorities run in order added.
  const auto at = std::find_if(handlers_.begin(), handlers_.end(),
                               [priority](const Handler& h) { return h.priority < priority; });
  handlers_.insert(at, Handler{handler, context, priority});
}

void KeyboardLayer::AddRecorder() {
  AddHandler(&KeyboardLayer::Record, this, 0);
}

void KeyboardLayer::RemoveRecorder() {
  // Matches both function and context, so only this layer's recorder goes and other handlers stay.
  std::erase_if(handlers_, [this](const Handler& h) { return h.function == &Record && h.context == this; });
}

void KeyboardLayer::Empty() {
  pressed_.fill(false);
  hits_.fill(0);
  queueHead_ = 0;
  queueSize_ = 0;
}

int32_t KeyboardLayer::KeyHit(int32_t keyCode) {
  TakePending();
  // Input is taken even for an out-of-range code; only key-downs count as hits, not repeats, and
  // reading clears the count.
  if (keyCode < 0 || keyCode >= kKeyCount) return 0;
  const int32_t hits = hits_[static_cast<std::size_t>(keyCode)];
  hits_[static_cast<std::size_t>(keyCode)] = 0;
  return hits;
}

int32_t KeyboardLayer::NextCharacter() {
  TakePending();
  if (queueSize_ == 0) return 0;
  const int32_t character = queue_[queueHead_];
  // The head wraps around, so from slot 255 it moves to 0.
  queueHead_ = (queueHead_ + 1) % kQueueCapacity;
  --queueSize_;
  return character;
}

bool KeyboardLayer::KeyPressed(int32_t keyCode) {
  TakePending();
  return keyCode >= 0 && keyCode < kKeyCount && pressed_[static_cast<std::size_t>(keyCode)];
}

void KeyboardLayer::WaitForInput(uint32_t timeoutMs) {
  if (source_ != nullptr) source_->WaitForInput(timeoutMs);
}

void KeyboardLayer::Wake() {
  if (source_ != nullptr) source_->Wake();
}

void KeyboardLayer::Emit(const KeyEvent& event) {
  const HookObject* data = &event;
  // If a handler returns null or a non-key object, later handlers, the recorder among them, see no
  // key event.
  for (const Handler& handler : handlers_) data = handler.function(kKeyEventHook, data, handler.context);
}

const HookObject* KeyboardLayer::Record(int32_t /*hookId*/, const HookObject* data, void* context) {
  if (const KeyEvent* event = AsKeyEvent(data)) static_cast<KeyboardLayer*>(context)->RecordEvent(*event);
  return data;
}

void KeyboardLayer::RecordEvent(const KeyEvent& event) {
  // Slot 0 only stands in for codes outside 1..255; the key-state cases skip such codes, but typed
  // characters, which carry keyCode 0, still reach the queue.
  const bool isKey = event.keyCode > 0 && event.keyCode < kKeyCount;
  const auto key = static_cast<std::size_t>(isKey ? event.keyCode : 0);
  switch (event.id) {
    case kKeyDown:
      if (!isKey) break;
      pressed_[key] = true;
      // Saturates at the int32 maximum instead of overflowing.
      if (hits_[key] < std::numeric_limits<int32_t>::max()) ++hits_[key];
      break;
    case kKeyRepeat:
      if (isKey) pressed_[key] = true;
      break;
    case kKeyUp:
      if (isKey) pressed_[key] = false;
      break;
    case kTypedCharacter:
      PushCharacter(event.character);
      break;
    default:
      break;
  }
}

void KeyboardLayer::PushCharacter(int32_t character) {
  if (queueSize_ == kQueueCapacity) return;  // the pending characters stay, the new one is lost
  // The tail slot is head + size modulo capacity: head 250 with size 10 writes slot 4.
  queue_[(queueHead_ + queueSize_) % kQueueCapacity] = character;
  ++queueSize_;
}

void KeyboardLayer::TakePending() {
  // Without this guard, a handler that queries the layer during TakePending would pull from the
  // source again in the middle of a batch.
  if (source_ == nullptr || taking_) return;
  taking_ = true;
  source_->TakePending(*this);
  taking_ = false;
}

}  // namespace zz
