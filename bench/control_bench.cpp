// The card's HTTP control, driven as a control surface or a script drives it, with the clients'
// own HTTP and JSON libraries, to 127.0.0.1 only: the real program's CPU on its standing card with
// the control on and idle against off; request to screen, read from outside, quiet and during a
// flood of requests; the frames a second the card keeps during that flood against without; the
// program's resident set before and after 100,000 requests; and the card's pictures: a 1080p
// preview's time, and the frames a second and key to screen while previews are drawn back to
// back against without.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/program_cpu.h"
#include "bench/program_memory.h"
#include "display/card_display.h"
#include "display/pacing/clock.h"
#include "e2e/harness/program_session.h"
#include "e2e/harness/title_screens.h"
#include "screen/card_control.h"
#include "screen/program_main.h"
#include "support/loopback_connection.h"
#include "title/title_state.h"

namespace zz::bench {
namespace {

using Json = nlohmann::json;
using Milliseconds = std::chrono::duration<double, std::milli>;
using std::chrono::steady_clock;

constexpr const char* kJson = "application/json";
constexpr const char* kLoopback = "127.0.0.1";

// The flood beside the readings: requests a second, from this many threads.
constexpr int kFloodPerSecond = 200;
constexpr int kFloodThreads = 4;

// A new connection for each request, as a control surface's button or a script makes.
httplib::Client ClientOf(uint16_t port) {
  httplib::Client client(kLoopback, port);
  client.set_connection_timeout(2, 0);
  client.set_read_timeout(10, 0);
  return client;
}

bool Answered(const httplib::Result& result) {
  return result && result->status == 200;
}

// GETs and PATCHes that change nothing by turns, from threads of their own, each paced to its share
// of `perSecond` and ending at its share of the count or at the bound on time, whichever comes
// first. The card's help is off, so "help": false changes nothing.
class Flood {
 public:
  Flood(uint16_t port, int perSecond, std::chrono::seconds bound) {
    const auto gap = std::chrono::microseconds(1'000'000 * kFloodThreads / perSecond);
    const int count = perSecond * static_cast<int>(bound.count()) / kFloodThreads;
    const auto end = steady_clock::now() + bound;
    for (int t = 0; t < kFloodThreads; ++t) {
      threads_.emplace_back([this, port, gap, count, end, t] {
        auto client = ClientOf(port);
        // The threads' slots spread over the gap, not all at once.
        auto next = steady_clock::now() + gap * t / kFloodThreads;
        for (int i = 0; i < count && !over_ && steady_clock::now() < end; ++i) {
          std::this_thread::sleep_until(next);
          next += gap;
          const auto got =
              i % 2 == 0 ? client.Get("/api/card") : client.Patch("/api/card", R"({"help": false})", kJson);
          ++sent_;
          if (Answered(got)) ++answered_;
        }
      });
    }
  }
  ~Flood() { Stop(); }
  Flood(const Flood&) = delete;
  Flood& operator=(const Flood&) = delete;

  void Stop() {
    over_ = true;
    for (std::thread& thread : threads_) {
      if (thread.joinable()) thread.join();
    }
  }
  int sent() const { return sent_; }
  int answered() const { return answered_; }

 private:
  std::atomic<bool> over_ = false;
  std::atomic<int> sent_ = 0;
  std::atomic<int> answered_ = 0;
  std::vector<std::thread> threads_;
};

// Previews asked back to back from threads of their own, each asking again as soon as it is
// answered: the drawer's thread never idle. Bounded in time, as a flood is.
class BackToBackPreviews {
 public:
  explicit BackToBackPreviews(uint16_t port, std::chrono::seconds bound = std::chrono::seconds(120)) {
    const auto end = steady_clock::now() + bound;
    for (int t = 0; t < 2; ++t) {
      threads_.emplace_back([this, port, end, t] {
        auto client = ClientOf(port);
        const std::string body = Json{{"help", true}, {"background", t}}.dump();
        while (!over_ && steady_clock::now() < end) {
          if (Answered(client.Post("/api/preview", body, kJson))) ++drawn_;
        }
      });
    }
  }
  ~BackToBackPreviews() { Stop(); }
  BackToBackPreviews(const BackToBackPreviews&) = delete;
  BackToBackPreviews& operator=(const BackToBackPreviews&) = delete;

  void Stop() {
    over_ = true;
    for (std::thread& thread : threads_) {
      if (thread.joinable()) thread.join();
    }
  }
  int drawn() const { return drawn_; }

 private:
  std::atomic<bool> over_ = false;
  std::atomic<int> drawn_ = 0;
  std::vector<std::thread> threads_;
};

// What goes on beside the card while its pacing or its keys are read.
enum class Beside { quiet, flood, previews };

const char* NameOf(Beside beside) {
  switch (beside) {
    case Beside::quiet:
      return "quiet";
    case Beside::flood:
      return "flood";
    case Beside::previews:
      return "previews";
  }
  return "";
}

// The real program on an Xvfb screen of its own, its card up after SPACE, with its control on a
// port of its own (or off) and answering.
class ProgramCard {
 public:
  explicit ProgramCard(bool control, e2e::XServerOptions server = {})
      : port_(control ? FreePort() : 0),
        session_(ZZ_PROGRAM_PATH, {.server = server, .program = {.environment = Environment(port_)}}) {
    session_.StartProgram();
    if (!session_.WaitForSplash()) return;
    card_ = session_.StartTitle();
    if (!card_) return;
    ready_ = !control || e2e::WaitUntil([&] { return Answered(ClientOf(port_).Get("/api/card")); });
  }
  ~ProgramCard() {
    if (!session_.programStarted() || !session_.program().Running()) return;
    session_.keys().Tap("Escape");
    session_.program().WaitForEnd(std::chrono::seconds(10));
  }
  ProgramCard(const ProgramCard&) = delete;
  ProgramCard& operator=(const ProgramCard&) = delete;

  bool ready() const { return ready_; }
  uint16_t port() const { return port_; }
  pid_t pid() { return session_.program().pid(); }
  e2e::XClient& eyes() { return session_.keys(); }
  const e2e::ScreenImage& card() const { return *card_; }

 private:
  static e2e::Environment Environment(uint16_t port) {
    std::optional<std::string> control;
    if (port != 0) control = std::to_string(port);
    return {{"ZIZEZED_CONTROL", control}};
  }

  uint16_t port_;
  e2e::ProgramSession session_;
  std::optional<e2e::ScreenImage> card_;
  bool ready_ = false;
};

// Both cards up at once, each on a screen of its own, over the same span: the control's cost
// stands out of the load the shared machine puts on both.
constexpr std::chrono::seconds kStandingStill{20};

void ControlProgramCpu(benchmark::State& run) {
  for (auto _ : run) {
    const e2e::XServerOptions screen{.width = kFullHd.width, .height = kFullHd.height};
    ProgramCard on(true, screen);
    ProgramCard off(false, screen);
    if (!on.ready() || !off.ready()) {
      run.SkipWithError("the program did not show its card (or its control did not answer)");
      return;
    }
    const double onBefore = ProcessSeconds(on.pid());
    const double offBefore = ProcessSeconds(off.pid());
    const auto start = steady_clock::now();
    std::this_thread::sleep_for(kStandingStill);
    const std::chrono::duration<double> wall = steady_clock::now() - start;
    run.counters["on_percent"] = 100.0 * (ProcessSeconds(on.pid()) - onBefore) / wall.count();
    run.counters["off_percent"] = 100.0 * (ProcessSeconds(off.pid()) - offBefore) / wall.count();
  }
}

constexpr int kChanges = 100;
constexpr auto kShowBound = std::chrono::seconds(2);

double Worst(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The name changed by turns over the control; from each send (a new connection, as a button's),
// the name's place on the screen read in one request until it differs; beside it, the time until
// the answer, which comes once the frame that shows the change is presented, is the program's own
// share. The gaps between changes vary, so that they land all over the frame.
void ControlToScreen(benchmark::State& run, bool flooded) {
  std::vector<double> shown, answered;
  int missed = 0;
  for (auto _ : run) {
    ProgramCard program(true);
    if (!program.ready()) {
      run.SkipWithError("the program did not show its card (or its control did not answer)");
      return;
    }
    const auto name = program.card().InkBounds(e2e::kBlack, e2e::Layer0Region(program.card()));
    if (!name) {
      run.SkipWithError("the card shows no name");
      return;
    }
    std::unique_ptr<Flood> flood;
    if (flooded) flood = std::make_unique<Flood>(program.port(), kFloodPerSecond, std::chrono::seconds(60));
    for (int change = 0; change < kChanges; ++change) {
      const std::string text = change % 2 == 0 ? "Ada Lovelace" : "Vorname Name";
      const std::string body = Json{{"layers", {{{"text", text}}}}}.dump();
      const e2e::ScreenImage before = program.eyes().Capture(*name);
      const auto sent = steady_clock::now();
      std::atomic<double> answeredAt = 0;
      auto answer = std::async(std::launch::async, [&] {
        auto got = ClientOf(program.port()).Patch("/api/card", body, kJson);
        answeredAt = Milliseconds(steady_clock::now() - sent).count();
        return got;
      });
      std::optional<double> at;
      while (!at && steady_clock::now() - sent < kShowBound) {
        if (!(program.eyes().Capture(*name) == before)) {
          at = Milliseconds(steady_clock::now() - sent).count();
        } else {
          std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
      }
      if (at && Answered(answer.get())) {
        shown.push_back(*at);
        answered.push_back(answeredAt);
      } else {
        ++missed;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + change * 7 % 17));
    }
    if (flood) {
      flood->Stop();
      run.counters["flood_sent"] = flood->sent();
      run.counters["flood_answered"] = flood->answered();
    }
  }
  run.counters["changes"] = static_cast<double>(shown.size());
  run.counters["missed"] = missed;
  run.counters["median_ms"] = Median(shown);
  run.counters["worst_ms"] = Worst(shown);
  run.counters["answer_median_ms"] = Median(answered);
  run.counters["answer_worst_ms"] = Worst(answered);
}

// The card's display opened in this process as the program opens it, on an Xvfb screen of its
// own, paced by the system clock, with the control bound on the loopback and served: each pass is
// the main loop's own (RunPass), which takes the requests posted and answers them.
class CardWithControl {
 public:
  CardWithControl() : server_({.width = kFullHd.width, .height = kFullHd.height}) {
    setenv("DISPLAY", server_.display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("ZIZEZED_RENDERER");
    std::string refusal;
    control_ =
        CardControl::Bind({.hosts = {kLoopback}, .port = 0, .loopbackOnly = true, .token = {}}, &refusal);
    if (control_ == nullptr) return;
    control_->Start();
    display_ = OpenCardOnDesktop(clock_, keyboard_);
    if (display_ == nullptr) return;
    helpFont_ = display_->LoadFont(state_.fontFaces[0], state_.fontSizes[1]);
  }
  ~CardWithControl() {
    helpFont_.reset();
    display_.reset();  // the platform stops with it; the control's threads end after
  }
  CardWithControl(const CardWithControl&) = delete;
  CardWithControl& operator=(const CardWithControl&) = delete;

  bool ready() const { return display_ != nullptr; }
  uint16_t port() const { return control_->port(); }
  void Pass() { RunPass(state_, *display_, keyboard_, helpFont_, &control_->desk()); }

 private:
  e2e::XServer server_;
  std::unique_ptr<CardControl> control_;
  KeyboardLayer keyboard_;
  SystemClock clock_;
  TitleState state_ = InitialCard();
  std::unique_ptr<CardDisplay> display_;
  std::shared_ptr<SizedFont> helpFont_;
};

// The card standing still, as it is during a flood that changes nothing: the frames a second, and
// the passes that came more than half a period late (a frame the audience lost).
void ControlPacing(benchmark::State& run, Beside beside) {
  CardWithControl card;
  if (!card.ready()) {
    run.SkipWithError("no display");
    return;
  }
  for (int pass = 0; pass < 60; ++pass) card.Pass();  // the pacing settled
  std::unique_ptr<Flood> flood;
  if (beside == Beside::flood)
    flood = std::make_unique<Flood>(card.port(), kFloodPerSecond, std::chrono::seconds(60));
  std::unique_ptr<BackToBackPreviews> previews;
  if (beside == Beside::previews) previews = std::make_unique<BackToBackPreviews>(card.port());
  int passes = 0;
  int late = 0;
  const auto start = steady_clock::now();
  auto last = start;
  for (auto _ : run) {
    card.Pass();
    const auto now = steady_clock::now();
    if (Milliseconds(now - last).count() > 1.5 * 1000.0 / 60) ++late;
    last = now;
    ++passes;
  }
  const std::chrono::duration<double> wall = steady_clock::now() - start;
  run.counters["frames_per_second"] = passes / wall.count();
  run.counters["late_passes"] = late;
  if (flood) {
    flood->Stop();
    run.counters["flood_sent"] = flood->sent();
    run.counters["flood_answered"] = flood->answered();
  }
  if (previews) {
    previews->Stop();
    run.counters["previews_drawn"] = previews->drawn();
  }
}

constexpr int kPreviews = 100;

// A preview of the 1080p card with its name changed, asked on a new connection each, one at a
// time: from the request to the whole PNG file read.
void PreviewTime(benchmark::State& run) {
  std::vector<double> took;
  for (auto _ : run) {
    ProgramCard program(true, {.width = kFullHd.width, .height = kFullHd.height});
    if (!program.ready()) {
      run.SkipWithError("the program did not show its card (or its control did not answer)");
      return;
    }
    for (int i = 0; i < kPreviews; ++i) {
      const std::string body =
          Json{{"help", i % 2 == 0}, {"layers", {{{"text", "Ada " + std::to_string(i)}}}}}.dump();
      const auto sent = steady_clock::now();
      const auto got = ClientOf(program.port()).Post("/api/preview", body, kJson);
      if (!Answered(got) || got->get_header_value("Content-Type") != "image/png") {
        run.SkipWithError("a preview was not answered with a PNG file");
        return;
      }
      took.push_back(Milliseconds(steady_clock::now() - sent).count());
      run.counters["png_kib"] = static_cast<double>(got->body.size()) / 1024;
    }
  }
  run.counters["previews"] = static_cast<double>(took.size());
  run.counters["median_ms"] = Median(took);
  run.counters["worst_ms"] = Worst(took);
}

constexpr int kKeysTyped = 60;

// A character typed and taken away by turns at the real program's keyboard; from each press, the
// name's rows read until they change. Beside it, previews drawn back to back or nothing.
void KeyToScreen(benchmark::State& run, Beside beside) {
  std::vector<double> shown;
  int missed = 0;
  for (auto _ : run) {
    ProgramCard program(true);
    if (!program.ready()) {
      run.SkipWithError("the program did not show its card (or its control did not answer)");
      return;
    }
    const auto name = program.card().InkBounds(e2e::kBlack, e2e::Layer0Region(program.card()));
    if (!name) {
      run.SkipWithError("the card shows no name");
      return;
    }
    // The name's rows, room for the character typed at its end.
    const e2e::Rect rows{0, name->top, program.card().width(), name->bottom};
    std::unique_ptr<BackToBackPreviews> previews;
    if (beside == Beside::previews) previews = std::make_unique<BackToBackPreviews>(program.port());
    for (int press = 0; press < kKeysTyped; ++press) {
      const e2e::ScreenImage before = program.eyes().Capture(rows);
      const auto sent = steady_clock::now();
      program.eyes().Tap(press % 2 == 0 ? "x" : "BackSpace");
      std::optional<double> at;
      while (!at && steady_clock::now() - sent < kShowBound) {
        if (!(program.eyes().Capture(rows) == before)) {
          at = Milliseconds(steady_clock::now() - sent).count();
        } else {
          std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
      }
      if (at) {
        shown.push_back(*at);
      } else {
        ++missed;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + press * 7 % 17));
    }
    if (previews) {
      previews->Stop();
      run.counters["previews_drawn"] = previews->drawn();
    }
  }
  run.counters["keys"] = static_cast<double>(shown.size());
  run.counters["missed"] = missed;
  run.counters["median_ms"] = Median(shown);
  run.counters["worst_ms"] = Worst(shown);
}

// Every kind of request a client sends, answered or refused, the name changed every so often:
// what a control surface, a page and a script ask over a long show.
httplib::Result OneOfEachKind(httplib::Client& client, int i) {
  if (i % 32 == 0) {
    const std::string text = i % 64 == 0 ? "Ada Lovelace" : "Vorname Name";
    return client.Patch("/api/card", Json{{"layers", {{{"text", text}}}}}.dump(), kJson);
  }
  switch (i % 7) {
    case 0:
      return client.Get("/api/card");
    case 1:
      return client.Get("/api/tables");
    case 2:
      return client.Get("/api/list");
    case 3:
      return client.Patch("/api/card", R"({"help": false})", kJson);
    case 4:
      return client.Patch("/api/card", R"({"layers": [{"colr": 1}]})", kJson);  // 400
    case 5:
      return client.Get("/api/nothing");  // 404
    default:
      return client.Put("/api/list", R"({"rows": [{"lines": ["Ada Lovelace", "Mathematician"]}]})", kJson);
  }
}

constexpr int kWarmUpRequests = 10'000;
constexpr int kRequests = 100'000;
constexpr std::chrono::seconds kRequestsBound{300};

// `count` requests from the flood's threads as fast as they are answered, bounded in time too;
// returns how many got no answer (a refusal is an answer), and adds to `sent`.
int SendRequests(uint16_t port, int count, int& sent) {
  std::atomic<int> next = 0;
  std::atomic<int> unanswered = 0;
  const auto end = steady_clock::now() + kRequestsBound;
  std::vector<std::thread> threads;
  for (int t = 0; t < kFloodThreads; ++t) {
    threads.emplace_back([&] {
      auto client = ClientOf(port);
      for (int i; (i = next++) < count && steady_clock::now() < end;) {
        if (!OneOfEachKind(client, i)) ++unanswered;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  sent += std::min<int>(next, count);
  return unanswered;
}

// The resident set a moment after the requests, once the threads that served them are idle.
double SettledResidentKib(pid_t pid) {
  std::this_thread::sleep_for(std::chrono::seconds(2));
  return ResidentKib(pid);
}

void ControlMemory(benchmark::State& run) {
  for (auto _ : run) {
    ProgramCard program(true);
    if (!program.ready()) {
      run.SkipWithError("the program did not show its card (or its control did not answer)");
      return;
    }
    int warmUp = 0;
    int sent = 0;
    int unanswered = SendRequests(program.port(), kWarmUpRequests, warmUp);
    const double before = SettledResidentKib(program.pid());
    const auto start = steady_clock::now();
    unanswered += SendRequests(program.port(), kRequests, sent);
    const std::chrono::duration<double> took = steady_clock::now() - start;
    run.counters["rss_before_kib"] = before;
    run.counters["rss_after_kib"] = SettledResidentKib(program.pid());
    run.counters["requests"] = sent;
    run.counters["unanswered"] = unanswered;
    run.counters["requests_per_second"] = sent / took.count();
  }
}

}  // namespace
}  // namespace zz::bench

int main(int argc, char** argv) {
  using namespace zz::bench;
  benchmark::RegisterBenchmark("ControlProgramCpu", ControlProgramCpu)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  for (const bool flooded : {false, true}) {
    const std::string name = flooded ? "flood" : "quiet";
    benchmark::RegisterBenchmark(("ControlToScreen/" + name).c_str(), ControlToScreen, flooded)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  for (const Beside beside : {Beside::quiet, Beside::flood, Beside::previews}) {
    benchmark::RegisterBenchmark((std::string("ControlPacing/") + NameOf(beside)).c_str(), ControlPacing,
                                 beside)
        ->Iterations(600)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("PreviewTime/1080p", PreviewTime)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  for (const Beside beside : {Beside::quiet, Beside::previews}) {
    benchmark::RegisterBenchmark((std::string("KeyToScreen/") + NameOf(beside)).c_str(), KeyToScreen, beside)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("ControlMemory", ControlMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
  return RunBenchmarks(argc, argv);
}
