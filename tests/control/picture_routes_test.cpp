/*
 * Drives the control server's picture routes over a real loopback HTTP connection, with a
 * CardPictures that records each order and returns a set answer. POST /api/preview reads its JSON
 * body as a patch of the card and its width query into a PictureOrder. GET /api/screen.png orders
 * a picture with neither. The recorder's answer decides the reply, so the tests check both how
 * requests are read and how each drawing outcome becomes an HTTP status.
 */
#include "control/picture_routes.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "control/card_json.h"
#include "control/card_pictures.h"
#include "control/control_server.h"

namespace zz {
namespace {

using namespace std::chrono_literals;

constexpr const char* kJson = "application/json";

// Pictures as a test says they come out, with every order they were asked for.
class RecordedPictures final : public CardPictures {
 public:
  // Server threads call this, so the lock guards both the log and the answer; each call logs the
  // order and returns the current answer by value.
  DrawnPicture Draw(const PictureOrder& order) override {
    const std::lock_guard lock(mutex_);
    orders_.push_back(order);
    return answer_;
  }
  void Answer(DrawnPicture answer) {
    const std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
  }
  // Returns the log by value, taken under the lock, so a test can read it while requests are still
  // being served.
  std::vector<PictureOrder> orders() {
    const std::lock_guard lock(mutex_);
    return orders_;
  }

 private:
  std::mutex mutex_;
  // The default answer is a drawn picture whose bytes the preview test expects back unchanged.
  DrawnPicture answer_{DrawnPicture::Outcome::drawn, "\x89PNG picture", 0};
  std::vector<PictureOrder> orders_;
};

// The control's real server on the loopback, with its pictures recorded; no main loop is needed
// for pictures.
class PictureRoutes : public testing::Test {
 protected:
  void SetUp() override {
    TitleState tables;
    SetUpTitleState(tables, {});
    std::string refusal;
    // Port 0 lets the system pick a free port, which Client() then reads back from port().
    server_ = ControlServer::Bind({{"127.0.0.1"}, 0, true, ""}, inbox_, shown_, events_, TablesJson(tables),
                                  &refusal);
    ASSERT_TRUE(server_) << refusal;
    // Pictures are attached before Start, so every request in these tests reaches the recorder.
    server_->SetPictures(&pictures_);
    server_->Start();
  }
  void TearDown() override { server_.reset(); }

  // A new client per request, with a 10 s read timeout, so a hung route fails the test instead of
  // blocking it.
  httplib::Client Client() {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_read_timeout(10, 0);
    return client;
  }
  // The body goes as application/json, which the door demands of a POST.
  httplib::Result Preview(const std::string& query, const std::string& body) {
    return Client().Post("/api/preview" + query, body, kJson);
  }

  RecordedPictures pictures_;
  ControlInbox inbox_{1s};
  ShownCard shown_;
  EventStream events_{64, kMaxEventSubscribers};
  std::unique_ptr<ControlServer> server_;
};

TEST_F(PictureRoutes, APreviewAsksForTheChangeReadAsAPatchIsAndAnswersThePng) {
  // Only the fields that are named get set: layers[1] gets y -40 and no text, and width=320
  // becomes the order's width.
  const auto got =
      Preview("?width=320", R"({"background": 2, "help": true, "layers": [{"text": "Ada"}, {"y": -40}]})");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(got->body, "\x89PNG picture");
  const auto orders = pictures_.orders();
  ASSERT_EQ(orders.size(), 1u);
  ASSERT_TRUE(orders[0].change);
  EXPECT_EQ(orders[0].change->background, 2);
  EXPECT_EQ(orders[0].change->help, true);
  EXPECT_EQ(orders[0].change->layers[0].text, u"Ada");
  EXPECT_EQ(orders[0].change->layers[1].y, -40);
  EXPECT_FALSE(orders[0].change->layers[1].text);
  EXPECT_EQ(orders[0].width, 320);

  // The screen route sends a second order with no change and no width.
  const auto screen = Client().Get("/api/screen.png");
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->status, 200);
  EXPECT_EQ(screen->get_header_value("Content-Type"), "image/png");
  ASSERT_EQ(pictures_.orders().size(), 2u);
  EXPECT_FALSE(pictures_.orders()[1].change);
  EXPECT_FALSE(pictures_.orders()[1].width);
}

TEST_F(PictureRoutes, ABadRequestIsRefusedAndNothingIsDrawn) {
  struct Case {
    const char* query;
    const char* body;  // null: GET /api/screen.png
    const char* error;
  };
  // Each case must get a 400 and a JSON error containing the named field. The empty expectations
  // match any message, since find of an empty string returns 0. A width must be a positive whole
  // number that fits and is given once, and a query field other than width is refused.
  for (const Case& c : {
           Case{"", R"({"background": 9})", "background"},
           Case{"", R"({"layers": [{"size": 99}]})", "size"},
           Case{"", "{not json", ""},
           Case{"", "", ""},
           Case{"", R"({"layers": [{"text": "\u00e9"}]})", "text"},
           Case{"?width=0", "{}", "width"},
           Case{"?width=-1", "{}", "width"},
           Case{"?width=abc", "{}", "width"},
           Case{"?width=12px", "{}", "width"},
           Case{"?width=", nullptr, "width"},
           Case{"?width=99999999999", nullptr, "width"},
           Case{"?width=1&width=2", nullptr, "width"},
           Case{"?size=10", nullptr, "size"},
       }) {
    SCOPED_TRACE(std::string(c.query) + " " + (c.body ? c.body : "(screen)"));
    const auto got =
        c.body ? Preview(c.query, c.body) : Client().Get(std::string("/api/screen.png") + c.query);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 400);
    EXPECT_EQ(got->get_header_value("Content-Type"), kJson);
    const auto answer = nlohmann::json::parse(got->body);
    EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << got->body;
  }
  // Every case was refused before drawing, so Draw was never called.
  EXPECT_TRUE(pictures_.orders().empty());
}

TEST_F(PictureRoutes, WhatTheDrawerSaysIsAnsweredWithItsStatus) {
  struct Case {
    DrawnPicture::Outcome outcome;
    int status;
    const char* error;
  };
  // The drawer's outcome decides the status: busy 503, notOnAir 409, failed 500, and widthTooLarge
  // 400 with the drawer's limit 1280 quoted. Width 1281 passes the route's own checks and is left
  // for the drawer to judge.
  for (const Case& c :
       {Case{DrawnPicture::Outcome::busy, 503, "busy"}, Case{DrawnPicture::Outcome::notOnAir, 409, "splash"},
        Case{DrawnPicture::Outcome::widthTooLarge, 400, "(1280)"},
        Case{DrawnPicture::Outcome::failed, 500, "could not"}}) {
    SCOPED_TRACE(c.error);
    pictures_.Answer({c.outcome, "", 1280});
    // Both routes must map outcomes the same way.
    for (const bool preview : {true, false}) {
      const auto got = preview ? Preview("?width=1281", "{}") : Client().Get("/api/screen.png?width=1281");
      ASSERT_TRUE(got);
      EXPECT_EQ(got->status, c.status);
      EXPECT_NE(got->body.find(c.error), std::string::npos) << got->body;
    }
  }
}

}  // namespace
}  // namespace zz
