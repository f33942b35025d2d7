/*
 * Tests EventStream's fan-out of published events to subscriptions. Each Publish queues a "event:
 * name\ndata: json\n\n" frame for every live subscriber. Wait returns event, idle or ended. The
 * second constructor argument caps live subscriptions, and Close ends them all.
 */
#include "control/event_stream.h"

#include <gtest/gtest.h>

#include <thread>

namespace zz {
namespace {

using namespace std::chrono_literals;
using Next = Subscription::Next;

TEST(EventStream, SendsEveryEventToEverySubscriber) {
  EventStream stream(8, 4);
  auto a = stream.Subscribe();
  auto b = stream.Subscribe();
  stream.Publish("card", R"({"revision":1})");
  stream.Publish("list", R"({"rows":[]})");
  for (auto* subscription : {a.get(), b.get()}) {
    std::string event;
    // A zero timeout only polls: each subscriber gets both frames in publish order, then idle.
    ASSERT_EQ(subscription->Wait(0ms, &event), Next::event);
    EXPECT_EQ(event, "event: card\ndata: {\"revision\":1}\n\n");
    ASSERT_EQ(subscription->Wait(0ms, &event), Next::event);
    EXPECT_EQ(event, "event: list\ndata: {\"rows\":[]}\n\n");
    EXPECT_EQ(subscription->Wait(0ms, &event), Next::idle);
  }
}

TEST(EventStream, WakesAWaitingSubscriber) {
  EventStream stream(8, 4);
  auto subscription = stream.Subscribe();
  std::string event;
  std::thread publisher([&] { stream.Publish("card", "{}"); });
  // Publish may run before or after Wait blocks, and either way the event must come back well
  // inside 60 s.
  EXPECT_EQ(subscription->Wait(60s, &event), Next::event);
  publisher.join();
}

TEST(EventStream, DropsASubscriberThatFallsBehindAndNoOther) {
  EventStream stream(3, 4);
  auto slow = stream.Subscribe();
  auto fast = stream.Subscribe();
  std::string event;
  for (int i = 0; i < 10; ++i) {
    stream.Publish("card", std::to_string(i));
    ASSERT_EQ(fast->Wait(0ms, &event), Next::event);
  }
  // Slow never read, so with a depth of 3 its ten events overflowed and it was ended; fast drained
  // each one and stays.
  EXPECT_EQ(slow->Wait(0ms, &event), Next::ended);
  EXPECT_EQ(fast->Wait(0ms, &event), Next::idle);
}

TEST(EventStream, BoundsItsSubscribersAndEndsThemOnClose) {
  EventStream stream(3, 2);
  auto a = stream.Subscribe();
  auto b = stream.Subscribe();
  EXPECT_EQ(stream.Subscribe(), nullptr);
  // Releasing the unique_ptr gives back its place under the cap of 2.
  b.reset();  // one leaves: a place is free again
  auto c = stream.Subscribe();
  ASSERT_NE(c, nullptr);
  std::string event;
  std::thread closer([&] { stream.Close(); });
  // Close wakes a blocked Wait with ended, ends idle subscribers too and refuses new ones.
  EXPECT_EQ(a->Wait(60s, &event), Next::ended);
  closer.join();
  EXPECT_EQ(c->Wait(0ms, &event), Next::ended);
  EXPECT_EQ(stream.Subscribe(), nullptr);
}

}  // namespace
}  // namespace zz
