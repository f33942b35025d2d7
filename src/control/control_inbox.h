// The hand-over between the server's threads and the main loop: a thread posts a request and waits
// for its answer; the main loop takes what was posted between two passes, in arrival order, and
// answers each once it is shown (or at once). The wait is bounded, so a main loop that is stuck
// never holds a connection for ever.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "control/control_request.h"

namespace zz {

// A request as the main loop holds it until it answers.
class PostedRequest {
 public:
  const ControlRequest& request() const;

 private:
  friend class ControlInbox;
  struct Slot {
    ControlRequest request;
    std::optional<ControlAnswer> answer;
  };
  explicit PostedRequest(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}
  std::shared_ptr<Slot> slot_;
};

class ControlInbox {
 public:
  explicit ControlInbox(std::chrono::milliseconds answerBound);

  // Called on each post, from the posting thread: wakes a main loop that waits for input.
  void SetWake(std::function<void()> wake);

  // Server thread: posts the request and waits for its answer, at most the bound; then, or once
  // the inbox is closed, answers 503 itself.
  ControlAnswer Ask(ControlRequest request);

  // Main loop: the requests posted since the last take, oldest first.
  std::vector<PostedRequest> TakeAll();
  void Answer(const PostedRequest& posted, ControlAnswer answer);

  // The main loop is gone: every wait ends now, and later posts are answered at once.
  void Close();

 private:
  const std::chrono::milliseconds answerBound_;
  std::function<void()> wake_;
  std::mutex mutex_;
  std::condition_variable answered_;
  std::vector<PostedRequest> posted_;
  bool closed_ = false;
};

}  // namespace zz
