/*
 * Hands requests from server threads to the main loop through shared slots. Ask posts a slot,
 * wakes the loop outside the lock, and waits on one condition variable until that slot's answer
 * arrives, the bound passes or Close runs. TakeAll drains the queue. Answer fills a slot and wakes
 * every waiter, and each rechecks its own slot.
 */
#include "control/control_inbox.h"

#include <utility>

namespace zz {
namespace {

ControlAnswer Unavailable(const char* why) {
  return {503, std::string("{\"error\":\"") + why + "\"}"};
}

}  // namespace

const ControlRequest& PostedRequest::request() const {
  return slot_->request;
}

ControlInbox::ControlInbox(std::chrono::milliseconds answerBound) : answerBound_(answerBound) {}

void ControlInbox::SetWake(std::function<void()> wake) {
  const std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

ControlAnswer ControlInbox::Ask(ControlRequest request) {
  auto slot = std::make_shared<PostedRequest::Slot>(PostedRequest::Slot{std::move(request), std::nullopt});
  std::function<void()> wake;
  std::unique_lock lock(mutex_);
  if (closed_) return Unavailable("the card is ending");
  posted_.push_back(PostedRequest(slot));
  wake = wake_;
  // The wake runs unlocked, so a slow wake never holds up other posts.
  lock.unlock();
  if (wake) wake();
  lock.lock();
  const bool answered =
      answered_.wait_for(lock, answerBound_, [&] { return slot->answer.has_value() || closed_; });
  // Checked before the timeout result, so an answer that lands as the wait expires is still
  // returned.
  if (slot->answer) return std::move(*slot->answer);
  if (!answered) return Unavailable("the card did not answer in time");
  return Unavailable("the card is ending");
}

std::vector<PostedRequest> ControlInbox::TakeAll() {
  const std::lock_guard lock(mutex_);
  return std::exchange(posted_, {});
}

void ControlInbox::Answer(const PostedRequest& posted, ControlAnswer answer) {
  {
    const std::lock_guard lock(mutex_);
    posted.slot_->answer = std::move(answer);
  }
  answered_.notify_all();
}

void ControlInbox::Close() {
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    // Requests not yet taken are dropped; their Ask calls see closed_ and answer 503.
    posted_.clear();
  }
  answered_.notify_all();
}

}  // namespace zz
