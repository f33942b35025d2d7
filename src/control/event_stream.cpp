/*
 * Fans published events out to per-subscriber queues under one mutex and one condition variable
 * shared by all subscriptions. Each event is formatted once as a text/event-stream record and
 * copied into every live queue. A subscriber whose queue has reached the bound is ended and
 * emptied rather than blocking the publisher. Subscriptions remove themselves on destruction
 * through a reference, so the EventStream must outlive them.
 */
#include "control/event_stream.h"

#include <algorithm>

namespace zz {

Subscription::~Subscription() {
  stream_.Leave(this);
}

Subscription::Next Subscription::Wait(std::chrono::milliseconds timeout, std::string* event) {
  std::unique_lock lock(stream_.mutex_);
  // Every subscription waits on the same condition variable, so each wake is checked against this
  // subscription's own queue and end flag.
  stream_.changed_.wait_for(lock, timeout, [this] { return ended_ || !queue_.empty(); });
  // Checked before the queue, so events still queued are never delivered once the stream closes.
  if (ended_) return Next::ended;
  if (queue_.empty()) return Next::idle;
  *event = std::move(queue_.front());
  queue_.pop_front();
  return Next::event;
}

EventStream::EventStream(std::size_t queueBound, std::size_t maxSubscribers)
    : queueBound_(queueBound), maxSubscribers_(maxSubscribers) {}

EventStream::~EventStream() {
  Close();
}

std::unique_ptr<Subscription> EventStream::Subscribe() {
  const std::lock_guard lock(mutex_);
  // Null once closed or full: with a limit of 16, a 17th subscriber is refused until one leaves.
  if (closed_ || subscribers_.size() >= maxSubscribers_) return nullptr;
  std::unique_ptr<Subscription> subscription(new Subscription(*this));
  subscribers_.push_back(subscription.get());
  return subscription;
}

// Data lines may not hold a line feed; the JSON the card sends has none.
void EventStream::Publish(const std::string& kind, const std::string& data) {
  const std::string event = "event: " + kind + "\ndata: " + data + "\n\n";
  {
    const std::lock_guard lock(mutex_);
    for (Subscription* subscriber : subscribers_) {
      if (subscriber->ended_) continue;
      // With a bound of 3, a reader holding 3 unread events is ended on the 4th publish instead of
      // its queue growing without limit.
      if (subscriber->queue_.size() >= queueBound_) {
        subscriber->ended_ = true;
        subscriber->queue_.clear();
        continue;
      }
      subscriber->queue_.push_back(event);
    }
  }
  changed_.notify_all();
}

void EventStream::Close() {
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    for (Subscription* subscriber : subscribers_) subscriber->ended_ = true;
  }
  changed_.notify_all();
}

void EventStream::Leave(Subscription* subscription) {
  const std::lock_guard lock(mutex_);
  subscribers_.erase(std::remove(subscribers_.begin(), subscribers_.end(), subscription), subscribers_.end());
}

}  // namespace zz
