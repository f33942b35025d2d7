#include "control/control_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "control/control_desk.h"
#include "control/request_rules.h"
#include "support/loopback_connection.h"

namespace zz {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

constexpr const char* kToken = "0123456789abcdef";

// A card whose main loop is played by a thread: between its passes it takes the requests, and it
// "presents" every couple of milliseconds, with no display.
class CardWithControl {
 public:
  explicit CardWithControl(ControlListen listen) {
    SetUpTitleState(state_, {"a", "b", "c", "d", "e", "f"});
    desk_ = std::make_unique<ControlDesk>(inbox_, shown_, events_, state_);
    desk_->FramePresented(state_);  // the splash is over: the first card is on screen
    std::string refusal;
    server_ = ControlServer::Bind(listen, inbox_, shown_, events_, TablesJson(state_), &refusal);
    if (!server_) throw std::runtime_error(refusal);
    server_->Start();
    loop_ = std::thread([this] {
      while (!stop_) {
        desk_->TakeRequests(&state_);
        desk_->FramePresented(state_);
        std::this_thread::sleep_for(2ms);
      }
    });
  }
  ~CardWithControl() {
    stop_ = true;
    loop_.join();
    server_.reset();
  }

  uint16_t port() const { return server_->port(); }
  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port());
    client.set_read_timeout(10, 0);
    return client;
  }

 private:
  TitleState state_;
  ControlInbox inbox_{10s};
  ShownCard shown_;
  EventStream events_{64, kMaxEventSubscribers};
  std::unique_ptr<ControlDesk> desk_;
  std::unique_ptr<ControlServer> server_;
  std::atomic<bool> stop_ = false;
  std::thread loop_;
};

ControlListen Loopback() {
  return {{"127.0.0.1"}, 0, true, ""};
}

Json Card(httplib::Client& client) {
  const auto got = client.Get("/api/card");
  EXPECT_TRUE(got);
  EXPECT_EQ(got->status, 200);
  return Json::parse(got->body);
}

TEST(ControlServer, AChangeComesBackAsShownAndIsReadBack) {
  CardWithControl card(Loopback());
  auto client = card.Client();
  const Json before = Card(client);
  const auto patched =
      client.Patch("/api/card", R"({"background": 2, "layers": [{"text": "Ada"}, {"text": "Analyst"}]})",
                   "application/json");
  ASSERT_TRUE(patched);
  EXPECT_EQ(patched->status, 200);
  EXPECT_EQ(patched->get_header_value("Content-Type"), "application/json");
  const Json answer = Json::parse(patched->body);
  EXPECT_EQ(answer["revision"], before["revision"].get<int>() + 1);
  EXPECT_EQ(answer["background"], 2);
  EXPECT_EQ(answer["layers"][0]["text"], "Ada");
  EXPECT_EQ(answer["layers"][1]["text"], "Analyst");
  EXPECT_EQ(answer["layers"][1]["y"], before["layers"][1]["y"]);
  EXPECT_EQ(Card(client), answer);

  const auto tables = client.Get("/api/tables");
  ASSERT_TRUE(tables);
  EXPECT_EQ(Json::parse(tables->body)["sizes"][6], 82);

  ASSERT_TRUE(client.Put("/api/list", R"({"rows": [{"lines": ["Bo", "Builder"]}]})", "application/json"));
  const auto taken = client.Post("/api/take", R"({"step": 1})", "application/json");
  ASSERT_TRUE(taken);
  EXPECT_EQ(Json::parse(taken->body)["layers"][1]["text"], "Builder");
  EXPECT_EQ(Json::parse(client.Get("/api/list")->body)["onAir"], 0);
}

TEST(ControlServer, ARefusedRequestLeavesTheCardAsItWas) {
  CardWithControl card(Loopback());
  auto client = card.Client();
  const Json before = Card(client);
  struct Case {
    const char* method;
    const char* path;
    std::string body;
    const char* type;
    int status;
  } const cases[] = {
      {"PATCH", "/api/card", R"({"layers": [{"text": "half"}, {"colour": 9}]})", "application/json", 400},
      {"PATCH", "/api/card", R"({"layers": [{"text": "x"}], "font": 1})", "application/json", 400},
      {"PATCH", "/api/card", R"({"layers": [{"text": "x"}]})", "text/plain", 415},
      {"PATCH", "/api/card", "{\"layers\": [{\"text\": \"\xff\"}]}", "application/json", 400},
      {"POST", "/api/take", R"({"row": 0})", "application/json", 404},  // the list is empty
      {"POST", "/api/cards", "{}", "application/json", 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.body.substr(0, 50));
    const auto result = std::string(c.method) == "PATCH" ? client.Patch(c.path, c.body, c.type)
                                                         : client.Post(c.path, c.body, c.type);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
    EXPECT_TRUE(Json::parse(result->body).contains("error")) << result->body;
  }
  EXPECT_EQ(Card(client), before);
}

TEST(ControlServer, KeepsTheDoor) {
  CardWithControl open(Loopback());
  auto client = open.Client();
  const std::string port = std::to_string(open.port());
  EXPECT_EQ(client.Get("/api/card", {{"Host", "rebound.example:" + port}})->status, 403);
  EXPECT_EQ(client.Get("/api/card", {{"Origin", "http://rebound.example"}})->status, 403);
  EXPECT_EQ(client.Get("/api/card", {{"Origin", "http://127.0.0.1:" + port}})->status, 200);
  EXPECT_EQ(client.Get("/api/card", {{"Host", "localhost:" + port}})->status, 200);
  EXPECT_EQ(StatusLineOf(open.port(), "PUT /api/list HTTP/1.1\r\nHost: 127.0.0.1:" + port +
                                          "\r\nContent-Type: application/json\r\nContent-Length: " +
                                          std::to_string(kMaxBodyBytes + 1) + "\r\n\r\n"),
            "HTTP/1.1 413 Payload Too Large");
  // Neither is a body whose size is known only once it is read, or once it is unpacked.
  const std::string put =
      "PUT /api/list HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\nContent-Type: application/json\r\n";
  EXPECT_EQ(StatusLineOf(open.port(), put + "Transfer-Encoding: chunked\r\n\r\n"),
            "HTTP/1.1 411 Length Required");
  EXPECT_EQ(StatusLineOf(open.port(), put + "Content-Encoding: gzip\r\nContent-Length: 20\r\n\r\n"),
            "HTTP/1.1 415 Unsupported Media Type");

  CardWithControl locked({{"127.0.0.1"}, 0, false, kToken});
  auto outsider = locked.Client();
  const auto refused = outsider.Get("/api/card");
  EXPECT_EQ(refused->status, 401);
  EXPECT_TRUE(Json::parse(refused->body).contains("error"));
  EXPECT_EQ(outsider.Get("/api/card", {{"Authorization", "Bearer 0123456789abcdeX"}})->status, 401);
  auto insider = locked.Client();
  insider.set_bearer_token_auth(kToken);
  EXPECT_EQ(insider.Get("/api/card")->status, 200);
  EXPECT_EQ(insider.Get("/api/card", {{"Host", "card.lan:8600"}})->status, 200);  // beyond the loopback
}

// What the card answers on one connection to everything sent on it, until it closes.
std::string AnswersTo(uint16_t port, const std::string& sent) {
  const int fd = ConnectToLoopback(port);
  if (fd < 0) return "no connection";
  EXPECT_EQ(send(fd, sent.data(), sent.size(), 0), static_cast<ssize_t>(sent.size()));
  std::string answer;
  char buffer[4096];
  for (ssize_t got; (got = recv(fd, buffer, sizeof buffer, 0)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(got));
  close(fd);
  return answer;
}

// A page in the operator's browser may send any body with a refused request: were the connection
// kept, what of that body the server had not read yet would be read as a request of its own,
// without the page's Origin.
TEST(ControlServer, ARefusedRequestsBodyIsNeverReadAsARequest) {
  CardWithControl card(Loopback());
  auto client = card.Client();
  const Json before = Card(client);
  const std::string host = "Host: 127.0.0.1:" + std::to_string(card.port()) + "\r\n";
  const std::string inner = "PATCH /api/card HTTP/1.1\r\n" + host +
                            "Content-Type: application/json\r\nContent-Length: 13\r\n\r\n{\"help\":true}";
  const std::string head = "POST /api/start HTTP/1.1\r\n" + host +
                           "Origin: http://page.example\r\nContent-Type: text/plain\r\nContent-Length: ";
  // The server reads a connection 4096 bytes at a time: the inner request starts the second read.
  constexpr std::size_t kRead = 4096;
  const std::string length = std::to_string(kRead + inner.size());
  const std::string outer = head + length + "\r\n\r\n";
  const std::string filler(kRead - outer.size(), 'x');
  const std::string answers = AnswersTo(card.port(), outer + filler + inner);
  EXPECT_EQ(answers.rfind("HTTP/1.1 403", 0), 0u) << answers;
  EXPECT_EQ(answers.find("HTTP/1.1", 1), std::string::npos) << answers;
  EXPECT_EQ(Card(client), before);
}

TEST(ControlServer, APortInUseIsRefusedWithOneLine) {
  CardWithControl first(Loopback());
  ShownCard shown;
  EventStream events(4, 1);
  ControlInbox inbox(1s);
  std::string refusal;
  const auto second =
      ControlServer::Bind({{"127.0.0.1"}, first.port(), true, ""}, inbox, shown, events, "{}", &refusal);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(refusal, "the control cannot listen on 127.0.0.1 port " + std::to_string(first.port()) +
                         " (in use, or not allowed)");
}

TEST(ControlServer, IdleConnectionsDoNotHoldUpARequest) {
  CardWithControl card(Loopback());
  // A connection the listening queue had no room for is taken a second later: an operator's
  // request that came beside a burst of others would wait that long.
  const auto opening = std::chrono::steady_clock::now();
  std::vector<int> idle;
  for (int i = 0; i < 64; ++i) {
    const int fd = ConnectToLoopback(card.port());
    ASSERT_GE(fd, 0);
    idle.push_back(fd);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - opening, 1s);
  auto client = card.Client();
  const auto start = std::chrono::steady_clock::now();
  const auto got = client.Get("/api/card");
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 200);
  EXPECT_LT(took, 1s);
  for (const int fd : idle) close(fd);
}

// Each read waits a second at most, but a request may come quickly in bytes and never end: the
// server would hold every header line of it. What one connection makes it read is bounded, in
// bytes and in time, and the card answers others meanwhile and after.
TEST(ControlServer, ARequestThatNeverEndsIsCutOff) {
  CardWithControl card(Loopback());
  const std::string head =
      "GET /api/card HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(card.port()) + "\r\n";
  {
    const int fd = ConnectToLoopback(card.port());
    ASSERT_GE(fd, 0);
    const timeval stuck{5, 0};  // a send the server no longer reads fails rather than waits
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &stuck, sizeof stuck);
    const std::string line = "X-Filler: " + std::string(1000, 'x') + "\r\n";
    // Far beyond what the loopback's socket buffers hold unread (a few MiB each way), so that a
    // server slow to close on a busy machine still shows whether it read on.
    constexpr std::size_t kEndless = 64 * 1024 * 1024;
    std::size_t sent = 0;
    for (ssize_t n = send(fd, head.data(), head.size(), MSG_NOSIGNAL); n > 0 && sent < kEndless;
         sent += static_cast<std::size_t>(n)) {
      n = send(fd, line.data(), line.size(), MSG_NOSIGNAL);
    }
    close(fd);
    EXPECT_LT(sent, kEndless);
    EXPECT_GT(sent, kMaxBodyBytes);  // a head too large for any sensible client, not a small one
  }
  {
    // A byte every quarter second: no wait for one reaches a second, and the head never ends.
    const int fd = ConnectToLoopback(card.port());
    ASSERT_GE(fd, 0);
    const auto start = std::chrono::steady_clock::now();
    bool cut = false;
    // Bounded well past the deadline, so that a busy machine's late cut is still seen.
    for (std::size_t i = 0; i < 120 && !cut; ++i) {
      const char byte = i < head.size() ? head[i] : 'x';
      pollfd answer{fd, POLLIN, 0};  // the server's refusal, or its closing
      cut = send(fd, &byte, 1, MSG_NOSIGNAL) != 1 || poll(&answer, 1, 250) > 0;
      if (i == 10) {
        auto client = card.Client();
        EXPECT_EQ(client.Get("/api/card")->status, 200);
      }
    }
    const auto took = std::chrono::steady_clock::now() - start;
    close(fd);
    EXPECT_TRUE(cut);
    EXPECT_GT(took, 4s) << "cut by the deadline, not by the wait for a byte";
  }
  auto client = card.Client();
  EXPECT_EQ(client.Get("/api/card")->status, 200);
}

TEST(ControlServer, SendsTheCardAndEachChangeAsEvents) {
  CardWithControl card(Loopback());
  std::string received;
  std::atomic<bool> subscribed = false;
  std::thread reader([&] {
    auto client = card.Client();
    client.Get("/api/events", [&](const char* data, std::size_t length) {
      received.append(data, length);
      subscribed = true;
      return received.find("Ada") == std::string::npos;
    });
  });
  while (!subscribed) std::this_thread::yield();
  auto client = card.Client();
  ASSERT_TRUE(client.Patch("/api/card", R"({"layers": [{"text": "Ada"}]})", "application/json"));
  reader.join();
  EXPECT_EQ(received.rfind("event: card\ndata: {", 0), 0u);
  EXPECT_NE(received.find("\"text\":\"Ada\""), std::string::npos);
}

}  // namespace
}  // namespace zz
