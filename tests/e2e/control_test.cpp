// The card driven over HTTP, as a control surface or a script would: the real program on its own
// X server, its answers read beside what the screen shows and what the keyboard does.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/harness/program_target.h"
#include "e2e/harness/program_test.h"
#include "e2e/harness/silent_server.h"
#include "support/loopback_connection.h"

namespace zz::e2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kToken = "0123456789abcdefXYZ";
constexpr const char* kJson = "application/json";

// A socket on the loopback, bound and listening on a port the system picked.
class TakenPort {
 public:
  TakenPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 1);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~TakenPort() { close(fd_); }
  uint16_t port() const { return port_; }

 private:
  int fd_;
  uint16_t port_ = 0;
};

// A port that was free a moment ago, for the program to bind.
uint16_t FreePort() {
  return TakenPort().port();
}

// The TCP sockets the process listens on: those of its descriptors that the kernel's tables of
// TCP sockets (IPv4 and IPv6) list in the listening state.
int ListeningSocketsOf(pid_t pid) {
  std::set<std::string> listening;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream lines(table);
    std::string line;
    std::getline(lines, line);  // the column names
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
      if (state == "0A") listening.insert("socket:[" + inode + "]");
    }
  }
  int count = 0;
  const std::filesystem::path descriptors = "/proc/" + std::to_string(pid) + "/fd";
  for (const auto& descriptor : std::filesystem::directory_iterator(descriptors)) {
    std::error_code unreadable;
    const auto target = std::filesystem::read_symlink(descriptor.path(), unreadable);
    if (!unreadable && listening.count(target.string()) != 0) ++count;
  }
  return count;
}

// The events of a Server-Sent Events stream, gathered on a thread of their own.
class EventReader {
 public:
  EventReader(uint16_t port) {
    thread_ = std::thread([this, port] {
      httplib::Client client("127.0.0.1", port);
      client.set_read_timeout(5, 0);
      client.Get("/api/events", [this](const char* data, std::size_t length) {
        const std::lock_guard lock(mutex_);
        text_.append(data, length);
        return !stop_;
      });
    });
  }
  ~EventReader() {
    stop_ = true;
    thread_.join();
  }
  // Each event as its kind and data, in order.
  std::vector<std::pair<std::string, Json>> Events() {
    const std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, Json>> events;
    std::size_t at = 0;
    for (std::size_t end; (end = text_.find("\n\n", at)) != std::string::npos; at = end + 2) {
      const std::string block = text_.substr(at, end - at);
      const std::size_t data = block.find("\ndata: ");
      if (block.rfind("event: ", 0) != 0 || data == std::string::npos) continue;  // a beat
      events.emplace_back(block.substr(7, data - 7), Json::parse(block.substr(data + 7)));
    }
    return events;
  }

 private:
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::string text_;
  std::thread thread_;
};

class Control : public ProgramTest {
 protected:
  SessionOptions Options() const override {
    SessionOptions options;
    options.program.environment = {{"ZIZEZED_CONTROL", std::to_string(port_)}};
    if (token_) options.program.environment["ZIZEZED_CONTROL_TOKEN"] = token_;
    return options;
  }

  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(10, 0);
    if (token_) client.set_bearer_token_auth(token_);
    return client;
  }
  Json Get(const std::string& path) {
    const auto got = Client().Get(path);
    if (!got || got->status != 200) {
      ADD_FAILURE() << "GET " << path << ": " << (got ? got->status : -1);
      return {};
    }
    return Json::parse(got->body);
  }
  // Sends a change and returns its answer, which must be 200.
  Json Send(const std::string& method, const std::string& path, const Json& body) {
    auto client = Client();
    const std::string text = body.dump();
    const auto got = method == "PATCH" ? client.Patch(path, text, kJson)
                     : method == "PUT" ? client.Put(path, text, kJson)
                                       : client.Post(path, text, kJson);
    if (!got || got->status != 200) {
      ADD_FAILURE() << method << " " << path << " " << text << ": " << (got ? got->body : "no answer");
      return {};
    }
    return Json::parse(got->body);
  }

  // The splash is up and the control answers; then the card is started over HTTP.
  void StartOverHttp() {
    ASSERT_TRUE(session().WaitForSplash()) << Seen();
    ASSERT_TRUE(WaitUntil([&] { return Client().Get("/api/card"); }, kStartDeadline));
    const Json started = Send("POST", "/api/start", Json::object());
    EXPECT_EQ(started["splash"], false);
    const auto card = session().WaitForScreen(InitialCardShown);
    ASSERT_TRUE(card) << Seen();
    initial_ = *card;
  }

  uint16_t port_ = FreePort();
  const char* token_ = nullptr;
  ScreenImage initial_{0, 0, {}};
};

// Nothing listens unless the control is asked for: with the variable unset or empty the card holds
// no listening socket, and with a port it holds those of the loopback.
TEST_F(Control, ListensOnlyWhenAsked) {
  ASSERT_NO_FATAL_FAILURE(StartOverHttp());
  EXPECT_GE(ListeningSocketsOf(program().pid()), 1);
  EndWithEscape();
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "ZIZEZED_CONTROL empty" : "ZIZEZED_CONTROL unset");
    SessionOptions options;
    if (empty) options.program.environment = {{"ZIZEZED_CONTROL", ""}};
    Restart(options);
    ASSERT_TRUE(session().WaitForSplash()) << Seen();
    keys().Tap("space");
    ASSERT_TRUE(session().WaitForScreen([](const ScreenImage& screen) { return !SplashShown(screen); }))
        << Seen();
    EXPECT_EQ(ListeningSocketsOf(program().pid()), 0);
    EndWithEscape();
  }
}

TEST_F(Control, DuringTheSplashItReadsRefusesChangesAndStartsWithoutASpace) {
  ASSERT_TRUE(session().WaitForSplash()) << Seen();
  ASSERT_TRUE(WaitUntil([&] { return Client().Get("/api/card"); }, kStartDeadline));
  const Json card = Get("/api/card");
  EXPECT_EQ(card["splash"], true);
  EXPECT_EQ(card["layers"][0]["text"], "Vorname Name");
  EXPECT_EQ(card["layers"][1]["text"], "Untertitel");
  const Json tables = Get("/api/tables");
  EXPECT_EQ(tables["colours"].size(), 6u);
  EXPECT_EQ(tables["backgrounds"][1], Json::parse("[255, 255, 255]"));
  EXPECT_EQ(tables["sizes"].size(), 7u);
  EXPECT_EQ(tables["faces"].size(), 6u);

  auto client = Client();
  EXPECT_EQ(client.Patch("/api/card", R"({"background": 1})", kJson)->status, 409);
  EXPECT_EQ(client.Post("/api/take", R"({"step": 1})", kJson)->status, 409);
  EXPECT_TRUE(SplashShown(session().Capture())) << "a refused change leaves the splash up";

  const Json started = Send("POST", "/api/start", Json::object());
  EXPECT_EQ(started["splash"], false);
  EXPECT_EQ(started["layers"][0]["text"], "Vorname Name") << "no space typed";
  EXPECT_TRUE(session().WaitForScreen(InitialCardShown)) << Seen();
  EXPECT_EQ(Send("POST", "/api/start", Json::object())["revision"], started["revision"]) << "started once";
  EndWithEscape();
}

// The same change typed and sent shows the same pixels; the answer comes with the frame.
TEST_F(Control, AChangeSentShowsTheSamePixelsAsTheSameChangeTyped) {
  ASSERT_NO_FATAL_FAILURE(StartOverHttp());
  const Json before = Get("/api/card");
  keys().Type("X");
  keys().Chord({"Control_L"}, "b");
  const auto typed = session().WaitForScreen([&](const ScreenImage& s) {
    return s.At(0, 0) == kWhite &&
           s.InkBounds(kWhite, Layer0Region(s)) != initial_.InkBounds(kBlack, Layer0Region(initial_));
  });
  ASSERT_TRUE(typed) << Seen();
  ASSERT_TRUE(WaitUntil([&] { return Get("/api/card")["layers"][0]["text"] == "Vorname NameX"; }));
  const Json typedCard = Get("/api/card");
  EXPECT_EQ(typedCard["background"], 1);
  EXPECT_GT(typedCard["revision"], before["revision"]);

  const Json back = Send("PATCH", "/api/card", {{"background", 0}, {"layers", {{{"text", "Vorname Name"}}}}});
  EXPECT_GT(back["revision"], typedCard["revision"]);
  EXPECT_EQ(session().Capture(), initial_) << "answered once the frame is shown";

  // A state read from the card, sent back whole: the typed picture again.
  const Json again = Send("PATCH", "/api/card", typedCard);
  EXPECT_EQ(session().Capture(), *typed);
  EXPECT_EQ(Send("PATCH", "/api/card", typedCard)["revision"], again["revision"]) << "nothing changed";

  // Both lines in one frame: the first screen after the answer holds both.
  const Json both = Send("PATCH", "/api/card",
                         {{"background", 0}, {"layers", {{{"text", "Ada"}}, {{"text", "Engineer"}}}}});
  EXPECT_EQ(both["layers"][0]["text"], "Ada");
  const ScreenImage shown = session().Capture();
  EXPECT_NE(shown.InkBounds(kBlack, Layer0Region(shown)), initial_.InkBounds(kBlack, Layer0Region(initial_)));
  EXPECT_NE(shown.InkBounds(kBlack, Layer1Region(shown)), initial_.InkBounds(kBlack, Layer1Region(initial_)));
  EndWithEscape();
}

TEST_F(Control, ThePreparedListTakesRowsAndStepsAndRefusesARowThatIsNotThere) {
  ASSERT_NO_FATAL_FAILURE(StartOverHttp());
  const Json rows = {{"rows",
                      {{{"lines", {"Ada Lovelace", "Mathematician"}}},
                       {{"lines", {"Grace Hopper", "Admiral"}}},
                       {{"lines", {"Alan Turing", "Logician"}}}}}};
  EXPECT_EQ(Send("PUT", "/api/list", rows)["rows"].size(), 3u);
  const struct {
    Json take;
    int row;
  } takes[] = {{{{"row", 1}}, 1}, {{{"step", 1}}, 2}, {{{"step", -1}}, 1}, {{{"row", 0}}, 0}};
  for (const auto& t : takes) {
    SCOPED_TRACE(t.take.dump());
    const Json card = Send("POST", "/api/take", t.take);
    EXPECT_EQ(card["layers"][0]["text"], rows["rows"][t.row]["lines"][0]);
    EXPECT_EQ(card["layers"][1]["text"], rows["rows"][t.row]["lines"][1]);
    EXPECT_EQ(card["layers"][0]["y"], 500) << "the place stays";
    EXPECT_EQ(Get("/api/list")["onAir"], t.row);
  }
  const Json before = Get("/api/card");
  const ScreenImage screen = session().Capture();
  auto client = Client();
  for (const char* missing : {R"({"row": 3})", R"({"step": -1})"}) {
    SCOPED_TRACE(missing);
    const auto refused = client.Post("/api/take", missing, kJson);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 404);
  }
  EXPECT_EQ(Get("/api/card"), before);
  EXPECT_EQ(Get("/api/list")["onAir"], 0);
  EXPECT_EQ(session().Capture(), screen);
  EndWithEscape();
}

TEST_F(Control, EachChangeShownIsOneEventWhoeverMadeIt) {
  ASSERT_NO_FATAL_FAILURE(StartOverHttp());
  EventReader events(port_);
  ASSERT_TRUE(WaitUntil([&] { return !events.Events().empty(); })) << "the card as it is, first";
  const Json first = events.Events().front().second;

  keys().Type("X");
  ASSERT_TRUE(WaitUntil([&] { return events.Events().size() == 2; }));
  Send("PATCH", "/api/card", {{"help", true}});
  Send("PATCH", "/api/card", {{"help", true}});  // no change: no event
  Send("PUT", "/api/list", {{"rows", {{{"lines", {"a", "b"}}}}}});
  ASSERT_TRUE(WaitUntil([&] { return events.Events().size() >= 4; }));
  const auto seen = events.Events();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1].first, "card");
  EXPECT_EQ(seen[1].second["layers"][0]["text"], "Vorname NameX");
  EXPECT_EQ(seen[1].second["revision"], first["revision"].get<int>() + 1);
  EXPECT_EQ(seen[2].first, "card");
  EXPECT_EQ(seen[2].second["help"], true);
  EXPECT_EQ(seen[2].second["revision"], first["revision"].get<int>() + 2);
  EXPECT_EQ(seen[3].first, "list");
  EXPECT_EQ(seen[3].second["rows"].size(), 1u);
  EndWithEscape();
}

// Each bad request is answered as said, and neither the card nor the screen changes.
TEST_F(Control, BadRequestsAreRefusedAndTheCardStays) {
  ASSERT_NO_FATAL_FAILURE(StartOverHttp());
  const Json before = Get("/api/card");
  const std::string port = std::to_string(port_);
  const struct {
    const char* what;
    std::string body;
    std::string contentType;
    httplib::Headers headers;
    int status;
    const char* named;  // in the answer's error
  } cases[] = {
      {"malformed JSON", R"({"layers": [)", kJson, {}, 400, "malformed JSON"},
      {"unknown field", R"({"layers": [{"colr": 1}]})", kJson, {}, 400, "colr"},
      {"out of its table", R"({"background": 4})", kJson, {}, 400, "background"},
      {"a third layer", R"({"layers": [{}, {}, {"text": "x"}]})", kJson, {}, 400, "layers"},
      {"a control character", R"({"layers": [{"text": "a\u0007b"}]})", kJson, {}, 400, "layers[0].text"},
      {"not UTF-8", "{\"layers\": [{\"text\": \"a\xff\"}]}", kJson, {}, 400, "UTF-8"},
      {"not declared JSON", R"({"background": 1})", "text/plain", {}, 415, ""},
      {"a foreign Host", R"({"background": 1})", kJson, {{"Host", "rebound.example:" + port}}, 403, ""},
      {"a foreign Origin", R"({"background": 1})", kJson, {{"Origin", "http://rebound.example"}}, 403, ""},
  };
  auto client = Client();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto got = client.Patch("/api/card", c.headers, c.body, c.contentType);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, c.status) << got->body;
    const Json error = Json::parse(got->body, nullptr, false);
    ASSERT_TRUE(error.contains("error")) << got->body;
    EXPECT_NE(error["error"].get<std::string>().find(c.named), std::string::npos) << got->body;
  }
  EXPECT_EQ(StatusLineOf(port_, "PATCH /api/card HTTP/1.1\r\nHost: 127.0.0.1:" + port +
                                    "\r\nContent-Type: application/json\r\nContent-Length: " +
                                    std::to_string(1024 * 1024 + 1) + "\r\n\r\n"),
            "HTTP/1.1 413 Payload Too Large");
  EXPECT_EQ(Get("/api/card"), before);
  EXPECT_EQ(session().Capture(), initial_);
  EndWithEscape();
}

class ControlWithToken : public Control {
 protected:
  ControlWithToken() { token_ = kToken; }
};

TEST_F(ControlWithToken, OnlyTheTokenGetsIn) {
  ASSERT_TRUE(session().WaitForSplash()) << Seen();
  httplib::Client outsider("127.0.0.1", port_);
  ASSERT_TRUE(WaitUntil([&] { return outsider.Get("/api/card"); }, kStartDeadline));
  EXPECT_EQ(outsider.Get("/api/card")->status, 401);
  EXPECT_EQ(outsider.Get("/api/card", {{"Authorization", std::string("Bearer ") + kToken + "x"}})->status,
            401);
  EXPECT_EQ(outsider.Post("/api/start", "{}", kJson)->status, 401);
  EXPECT_TRUE(SplashShown(session().Capture()));
  ASSERT_NO_FATAL_FAILURE(StartOverHttp());
  EndWithEscape();
}

TEST_F(Control, SixtyFourIdleConnectionsDoNotHoldUpARequest) {
  ASSERT_NO_FATAL_FAILURE(StartOverHttp());
  std::vector<int> idle;
  for (int i = 0; i < 64; ++i) {
    const int fd = ConnectToLoopback(port_);
    ASSERT_GE(fd, 0);
    idle.push_back(fd);
  }
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const auto got = Client().Get("/api/card");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 200);
  }
  for (const int fd : idle) close(fd);
  EndWithEscape();
}

// Requests from four clients as fast as they go while the keyboard types: every request is
// answered, and every key shows, in the card's state and on the screen.
TEST_F(Control, AFloodBesideATypingStormLosesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartOverHttp());
  std::atomic<bool> typing = true;
  std::atomic<int> answered = 0;
  std::atomic<int> failed = 0;
  std::vector<std::thread> flood;
  for (int t = 0; t < 4; ++t) {
    flood.emplace_back([&, t] {
      auto client = Client();
      for (int i = 0; typing || i < 20; ++i) {
        const auto got =
            i % 2 == 0
                ? client.Get("/api/card")
                : client.Patch(
                      "/api/card",
                      Json{{"layers", {Json::object(), {{"text", "flood " + std::to_string(t * 1000 + i)}}}}}
                          .dump(),
                      kJson);
        (got && got->status == 200 ? answered : failed)++;
      }
    });
  }
  const std::string text = "thequickbrownfoxjumpsoverthelazydog0123456789";
  keys().Type(text);
  const std::string expected = "Vorname Name" + text;
  const bool allShown =
      WaitUntil([&] { return Get("/api/card")["layers"][0]["text"] == expected; }, kStartDeadline);
  typing = false;
  for (std::thread& thread : flood) thread.join();
  ASSERT_TRUE(allShown) << Get("/api/card").dump();
  EXPECT_EQ(failed, 0);
  EXPECT_GE(answered, 80);

  // What the screen shows is that text: taken away and sent back, it comes back pixel for pixel.
  Send("PATCH", "/api/card", {{"layers", {Json::object(), {{"text", "quiet"}}}}});
  const ScreenImage typed = session().Capture();
  Send("PATCH", "/api/card", {{"layers", {{{"text", "Vorname Name"}}}}});
  EXPECT_NE(session().Capture(), typed);
  Send("PATCH", "/api/card", {{"layers", {{{"text", expected}}}}});
  EXPECT_EQ(session().Capture(), typed);
  EndWithEscape();
}

// What Linux says of a process, read from outside it: its resident set, descriptors and threads.
struct ProcReadings {
  uint64_t residentBytes = 0;
  uint64_t openDescriptors = 0;
  uint64_t threads = 0;
};

ProcReadings ProcReadingsOf(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  ProcReadings readings;
  std::ifstream statm(proc + "/statm");
  uint64_t size = 0;
  statm >> size >> readings.residentBytes;
  readings.residentBytes *= static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  for ([[maybe_unused]] const auto& descriptor : std::filesystem::directory_iterator(proc + "/fd")) {
    ++readings.openDescriptors;
  }
  std::ifstream status(proc + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Threads:", 0) == 0) readings.threads = std::stoull(line.substr(8));
  }
  return readings;
}

// The card's own account of its health: the frames presented grow while it runs, and the
// process's readings are what the system says of it, within what changes between the two reads
// (the answer's own connection, memory the server's threads take and give back).
TEST_F(Control, TellsItsOwnHealth) {
  ASSERT_NO_FATAL_FAILURE(StartOverHttp());
  const Json first = Get("/api/health");
  for (const char* field :
       {"framesPresented", "passesLate", "longestPassMs", "residentBytes", "threads", "uptimeSeconds"}) {
    EXPECT_TRUE(first[field].is_number_unsigned()) << field << ": " << first.dump();
  }
  EXPECT_GE(first["framesPresented"].get<uint64_t>(), 2u) << "the splash and the first card";
  EXPECT_LE(first["passesLate"], first["framesPresented"]);
  Json later;
  EXPECT_TRUE(WaitUntil([&] {
    later = Get("/api/health");
    return later["framesPresented"].get<uint64_t>() >= first["framesPresented"].get<uint64_t>() + 30 &&
           later["uptimeSeconds"] > first["uptimeSeconds"];
  })) << first.dump()
      << " then " << later.dump();
  EXPECT_GE(later["longestPassMs"], first["longestPassMs"]);

  if (UnderWine()) {
    // Wine's process is the loader's too, with the wineserver's handles: what Windows says of
    // the .exe is not what Linux says of that process. The readings are there and plausible.
    EXPECT_GT(later["residentBytes"].get<uint64_t>(), uint64_t{1} << 20);
    EXPECT_GE(later["threads"].get<uint64_t>(), 2u) << "the card's and the server's";
  } else {
    const ProcReadings proc = ProcReadingsOf(program().pid());
    const Json told = Get("/api/health");
    const auto near = [](uint64_t told, uint64_t seen, uint64_t tolerance) {
      return told + tolerance >= seen && seen + tolerance >= told;
    };
    EXPECT_TRUE(
        near(told["residentBytes"], proc.residentBytes, std::max<uint64_t>(8 << 20, proc.residentBytes / 10)))
        << told["residentBytes"] << " against " << proc.residentBytes;
    EXPECT_TRUE(near(told["openDescriptors"], proc.openDescriptors, 4))
        << told["openDescriptors"] << " against " << proc.openDescriptors;
    EXPECT_TRUE(near(told["threads"], proc.threads, 2)) << told["threads"] << " against " << proc.threads;
  }
  EndWithEscape();
}

// Variables the card cannot serve end it with one line and status 1 before it asks the display
// anything: the display here never answers, and must never have been reached.
TEST(ControlRefused, AnAddressOrPortItCannotHaveEndsTheStartBeforeAnyWindow) {
  TakenPort taken;
  const struct {
    const char* what;
    Environment environment;
    std::string line;
  } cases[] = {
      {"a port in use",
       {{"ZIZEZED_CONTROL", std::to_string(taken.port())}},
       "zizezed: the control cannot listen on 127.0.0.1 port " + std::to_string(taken.port()) +
           " (in use, or not allowed)\n"},
      {"beyond the loopback without a token",
       {{"ZIZEZED_CONTROL", "0.0.0.0:8600"}},
       "zizezed: ZIZEZED_CONTROL=0.0.0.0:8600: listening beyond the loopback needs ZIZEZED_CONTROL_TOKEN (at "
       "least 16 characters)\n"},
      {"a token too short",
       {{"ZIZEZED_CONTROL", "0.0.0.0:8600"}, {"ZIZEZED_CONTROL_TOKEN", "short"}},
       "zizezed: ZIZEZED_CONTROL_TOKEN is shorter than 16 characters\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SilentXServer silent;
    ProgramRun program(ProgramPath(), silent.display(), {.environment = c.environment});
    ASSERT_TRUE(program.WaitForEnd(kDefaultDeadline));
    EXPECT_EQ(program.exitStatus(), 1);
    EXPECT_EQ(program.StandardError(), c.line);
    EXPECT_EQ(program.StandardOutput(), "");
    EXPECT_FALSE(silent.ClientCame()) << "the display was asked";
  }
}

}  // namespace
}  // namespace zz::e2e
