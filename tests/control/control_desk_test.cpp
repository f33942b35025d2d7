#include "control/control_desk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "control/card_json.h"

namespace zz {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

TitleState InitialState() {
  TitleState state;
  SetUpTitleState(state, {"a", "b", "c", "d", "e", "f"});
  return state;
}

CardChange Texts(const char16_t* name, const char16_t* role) {
  return TakeLines({name, role});
}

// The main loop's side with a server's threads played by std::async: each request is posted from
// a thread of its own, and the test takes it in once it is there.
class ControlDeskTest : public ::testing::Test {
 protected:
  ControlDeskTest() {
    inbox_.SetWake([this] { ++posted_; });
  }

  std::future<ControlAnswer> Ask(ControlRequest request) {
    const int before = posted_;
    auto answer = std::async(std::launch::async, [this, request] { return inbox_.Ask(request); });
    while (posted_ == before) std::this_thread::yield();
    return answer;
  }

  static Json Body(std::future<ControlAnswer>& answer) { return Json::parse(answer.get().body); }
  static bool Ready(const std::future<ControlAnswer>& answer) {
    return answer.wait_for(0s) == std::future_status::ready;
  }

  Json Shown() const { return Json::parse(shown_.Card()); }

  ControlInbox inbox_{60s};
  ShownCard shown_;
  EventStream events_{64, 4};
  std::unique_ptr<Subscription> subscriber_ = events_.Subscribe();
  ControlDesk desk_{inbox_, shown_, events_, InitialState()};
  std::atomic<int> posted_ = 0;
};

TEST_F(ControlDeskTest, TheSplashRefusesChangesTakesAListAndStartsOnAsk) {
  EXPECT_EQ(Shown()["splash"], true);
  EXPECT_EQ(Shown()["revision"], 0);
  EXPECT_EQ(Shown()["layers"][0]["text"], "Vorname Name");

  auto change = Ask(Texts(u"a", u"b"));
  EXPECT_FALSE(desk_.TakeRequests(nullptr));
  EXPECT_EQ(change.get().status, 409);

  auto list = Ask(ReplaceList{{{u"Ada", u"Analyst"}}});
  desk_.TakeRequests(nullptr);
  EXPECT_EQ(Body(list)["rows"].size(), 1u);
  EXPECT_EQ(Json::parse(shown_.List())["rows"].size(), 1u);

  auto start = Ask(StartCard{});
  EXPECT_TRUE(desk_.TakeRequests(nullptr));
  EXPECT_FALSE(Ready(start));  // answered once the first card is on screen
  TitleState state = InitialState();
  desk_.FramePresented(state);
  const Json card = Body(start);
  EXPECT_EQ(card["splash"], false);
  EXPECT_EQ(card["revision"], 1);
  EXPECT_EQ(card, Shown());

  // Started already: answered at once, nothing changes.
  auto again = Ask(StartCard{});
  EXPECT_FALSE(desk_.TakeRequests(&state));
  EXPECT_EQ(Body(again)["revision"], 1);
}

TEST_F(ControlDeskTest, AChangeIsAnsweredWithTheFrameThatShowsItWhoeverChangedTheCard) {
  TitleState state = InitialState();
  desk_.FramePresented(state);  // revision 1, the first card

  auto first = Ask(Texts(u"Ada", u"Analyst"));
  auto second = Ask(Texts(u"Bo", u"Builder"));  // two in one pass: the later one wins
  desk_.TakeRequests(&state);
  EXPECT_EQ(state.layerText[0], u"Bo");
  EXPECT_EQ(state.layerText[1], u"Builder");
  EXPECT_FALSE(Ready(first));
  desk_.FramePresented(state);
  const Json a = Body(first);
  EXPECT_EQ(a, Body(second));
  EXPECT_EQ(a["revision"], 2);
  EXPECT_EQ(a["layers"][1]["text"], "Builder");

  // A change that changes nothing: answered at once, same revision.
  auto same = Ask(Texts(u"Bo", u"Builder"));
  desk_.TakeRequests(&state);
  EXPECT_EQ(Body(same)["revision"], 2);

  // The keyboard's edit, with no request: a revision and an event too.
  state.layerText[0] += u"!";
  desk_.FramePresented(state);
  desk_.FramePresented(state);  // a frame that shows nothing new: no revision
  EXPECT_EQ(Shown()["revision"], 3);
  EXPECT_EQ(Shown()["layers"][0]["text"], "Bo!");

  std::vector<int> revisions;
  std::string event;
  while (subscriber_->Wait(0ms, &event) == Subscription::Next::event) {
    const std::string data = event.substr(event.find("data: ") + 6);
    revisions.push_back(Json::parse(data)["revision"]);
  }
  EXPECT_EQ(revisions, (std::vector<int>{1, 2, 3}));
}

TEST_F(ControlDeskTest, TakesRowsOfTheListIntoBothLayersAndRefusesRowsNotThere) {
  TitleState state = InitialState();
  state.layerX = {40, 60};
  desk_.FramePresented(state);
  auto list = Ask(ReplaceList{{{u"Ada", u"Analyst"}, {u"Bo", u"Builder"}}});
  desk_.TakeRequests(&state);
  list.get();

  auto missing = Ask(RowTake{2, 0});
  desk_.TakeRequests(&state);
  EXPECT_EQ(missing.get().status, 404);
  EXPECT_TRUE(SameCard(state, [] {
    TitleState s = InitialState();
    s.layerX = {40, 60};
    return s;
  }()));

  auto next = Ask(RowTake{std::nullopt, 1});
  desk_.TakeRequests(&state);
  desk_.FramePresented(state);
  const Json card = Body(next);
  EXPECT_EQ(card["layers"][0]["text"], "Ada");
  EXPECT_EQ(card["layers"][1]["text"], "Analyst");
  EXPECT_EQ(card["layers"][1]["x"], 60);
  EXPECT_EQ(Json::parse(shown_.List())["onAir"], 0);

  auto before = Ask(RowTake{std::nullopt, -1});
  desk_.TakeRequests(&state);
  EXPECT_EQ(before.get().status, 404);
  EXPECT_EQ(state.layerText[0], u"Ada");
}

}  // namespace
}  // namespace zz
