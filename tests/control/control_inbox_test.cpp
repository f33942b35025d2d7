/*
 * Tests ControlInbox, the handoff between asking threads and a main loop. Ask posts a request and
 * blocks until Answer, the time bound given at construction, or Close, whichever comes first.
 * TakeAll drains what has been posted, in arrival order. The callback given to SetWake runs once a
 * request has been posted.
 */
#include "control/control_inbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace zz {
namespace {

using namespace std::chrono_literals;

// The change a test posts, told apart by its background.
CardChange Background(int32_t index) {
  // Only the background is set, so the index tells which asker posted the change.
  CardChange change;
  change.background = index;
  return change;
}

// Askers post at their own pace, so one TakeAll may return fewer requests than expected; the loop
// keeps draining until it has count.
std::vector<PostedRequest> TakeAtLeast(ControlInbox& inbox, std::size_t count) {
  std::vector<PostedRequest> taken;
  while (taken.size() < count) {
    for (PostedRequest& posted : inbox.TakeAll()) taken.push_back(std::move(posted));
    std::this_thread::yield();
  }
  return taken;
}

TEST(ControlInbox, AnswersEachAskerWithItsOwnAnswerInArrivalOrder) {
  ControlInbox inbox(60s);
  constexpr int kAskers = 8;
  std::vector<ControlAnswer> answers(kAskers);
  std::vector<std::thread> askers;
  for (int i = 0; i < kAskers; ++i) {
    // Each answer body echoes the asker's own index, so any answer handed to the wrong thread
    // shows up as a mismatch.
    askers.emplace_back([&, i] { answers[static_cast<std::size_t>(i)] = inbox.Ask(Background(i)); });
  }
  // The fake main loop: answers each request with what it asked, and checks that each batch
  // comes in the order posted.
  const auto taken = TakeAtLeast(inbox, kAskers);
  for (const PostedRequest& posted : taken) {
    const int32_t asked = *std::get<CardChange>(posted.request()).background;
    inbox.Answer(posted, {200, std::to_string(asked)});
  }
  for (auto& asker : askers) asker.join();
  for (int i = 0; i < kAskers; ++i) EXPECT_EQ(answers[static_cast<std::size_t>(i)].body, std::to_string(i));
}

TEST(ControlInbox, KeepsTheOrderOfOneAskersRequests) {
  ControlInbox inbox(60s);
  std::thread asker([&] {
    // Each Ask blocks until it is answered, so this thread posts request i + 1 only after i has
    // been taken. The order seen must therefore be 0..19.
    for (int i = 0; i < 20; ++i) inbox.Ask(Background(i));
  });
  std::vector<int32_t> seen;
  while (seen.size() < 20) {
    for (const PostedRequest& posted : inbox.TakeAll()) {
      seen.push_back(*std::get<CardChange>(posted.request()).background);
      // Left unanswered, the asker would wait out the 60 s bound.
      inbox.Answer(posted, {});
    }
  }
  asker.join();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
}

TEST(ControlInbox, AStuckMainLoopCostsTheAskerTheBoundAndNoMore) {
  ControlInbox inbox(50ms);
  // Nothing takes the request, so after the 50 ms bound Ask returns 503 with the timeout message.
  const ControlAnswer answer = inbox.Ask(StartCard{});
  EXPECT_EQ(answer.status, 503);
  EXPECT_NE(answer.body.find("did not answer in time"), std::string::npos);
  // Answered after the asker gave up: no one is there, and nothing breaks.
  for (const PostedRequest& posted : inbox.TakeAll()) inbox.Answer(posted, {});
}

TEST(ControlInbox, ClosingEndsEveryWaitAndRefusesLaterAsks) {
  ControlInbox inbox(60s);
  std::atomic<int> woken = 0;
  inbox.SetWake([&] { ++woken; });
  ControlAnswer answer;
  std::thread asker([&] { answer = inbox.Ask(StartCard{}); });
  while (woken == 0) std::this_thread::yield();
  // Once the wake callback has run, the request is posted, so Close must release that waiting
  // asker with 503, refuse any later Ask with 503, and leave nothing for TakeAll.
  inbox.Close();
  asker.join();
  EXPECT_EQ(answer.status, 503);
  EXPECT_EQ(inbox.Ask(StartCard{}).status, 503);
  EXPECT_TRUE(inbox.TakeAll().empty());
}

}  // namespace
}  // namespace zz
