// Server-Sent Events to every subscriber: one event per card shown and per change of the list.
// Each subscriber has a bounded queue: one that does not keep up is dropped, so a slow reader never
// makes the card's memory grow.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zz {

class EventStream;

class Subscription {
 public:
  ~Subscription();
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  enum class Next { event, idle, ended };
  // The next event's text, ready to send, in *event; idle when none came within timeout; ended
  // when the stream closed or this subscriber fell too far behind.
  Next Wait(std::chrono::milliseconds timeout, std::string* event);

 private:
  friend class EventStream;
  explicit Subscription(EventStream& stream) : stream_(stream) {}
  EventStream& stream_;
  std::deque<std::string> queue_;  // guarded by the stream's mutex
  bool ended_ = false;
};

class EventStream {
 public:
  EventStream(std::size_t queueBound, std::size_t maxSubscribers);
  ~EventStream();

  // A new subscriber, or null when there are as many as allowed or the stream is closed.
  std::unique_ptr<Subscription> Subscribe();

  // Sends "event: <kind>" with data to every subscriber.
  void Publish(const std::string& kind, const std::string& data);

  // Ends every subscription.
  void Close();

 private:
  friend class Subscription;
  void Leave(Subscription* subscription);

  const std::size_t queueBound_;
  const std::size_t maxSubscribers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Subscription*> subscribers_;
  bool closed_ = false;
};

}  // namespace zz
