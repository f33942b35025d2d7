// The card on its clocks over a long show: the 32-bit millisecond reading that wraps after 49.7
// days, and a wall clock set back or forward under it. The operator types as ever across both;
// every key shows, the help and the command keys still answer, and the card ends as it should.
// The program's process has libzz_clock_shift.so preloaded (clock_shift.h), which starts its clock
// just before the wrap and writes down what the process saw, so that each case first proves that
// the clock it is about really moved.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/harness/clock_shift.h"
#include "e2e/harness/program_test.h"
#include "support/loopback_connection.h"

namespace zz::e2e {
namespace {

constexpr uint64_t kWrap = uint64_t{1} << 32;
// The program's first reading this far before the wrap: the whole start deadline, so that a start
// the harness accepts leaves the wrap to come while the operator types on the card.
constexpr uint64_t kBeforeWrapMs = kStartDeadline.count();
// Keys typed once the clock has done what the case is about, each seen on the screen.
constexpr int kKeysAfter = 12;

// The lines of the shim's report, in order.
std::vector<std::pair<std::string, int64_t>> ReportLines(const TempFile& report) {
  std::vector<std::pair<std::string, int64_t>> lines;
  std::istringstream text(report.Contents());
  std::string word;
  int64_t value = 0;
  while (text >> word >> value) lines.emplace_back(word, value);
  return lines;
}

std::optional<int64_t> FirstOf(const TempFile& report, const std::string& word) {
  for (const auto& [said, value] : ReportLines(report)) {
    if (said == word) return value;
  }
  return std::nullopt;
}

std::optional<int64_t> LastOf(const TempFile& report, const std::string& word) {
  std::optional<int64_t> last;
  for (const auto& [said, value] : ReportLines(report)) {
    if (said == word) last = value;
  }
  return last;
}

// The shim in front of the program's libraries. A sanitized program wants its runtime first
// among them; the shim and libfaketime replace nothing of the runtime's, so its check is waived.
Environment Preloaded(const std::vector<std::string>& libraries, const TempFile& report) {
  std::string preload;
  for (const std::string& library : libraries) preload += (preload.empty() ? "" : ":") + library;
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  return {{"LD_PRELOAD", preload},
          {kClockReportVariable, report.path()},
          {"ASAN_OPTIONS", std::string(sanitizer != nullptr ? sanitizer : "") + ":verify_asan_link_order=0"}};
}

// The operator's steady typing: a key at a time, each sent once the one before shows. The cycle
// adds and removes a character and moves the name right and back, so that every key changes the
// name's ink and the card comes back to where it began every four keys.
class SteadyTypist {
 public:
  explicit SteadyTypist(ProgramSession& session) : session_(session) {}

  // Sends the next key of the cycle; false, with a failure, when the screen never shows it.
  bool Next() {
    const std::optional<Rect> before = Ink(*session_.lastScreen());
    if (!before) {
      ADD_FAILURE() << "the name shows no ink";
      return false;
    }
    const Step& step = kCycle[next_ % kCycle.size()];
    step.press(session_.keys());
    const auto shown = session_.WaitForScreen([&](const ScreenImage& s) {
      const auto ink = Ink(s);
      return ink && step.shows(*before, *ink);
    });
    if (!shown) {
      ADD_FAILURE() << "key " << next_ << " (" << step.name
                    << ") never showed: " << Describe(session_.lastScreen());
      return false;
    }
    ++next_;
    return true;
  }

 private:
  struct Step {
    const char* name;
    std::function<void(XClient&)> press;
    std::function<bool(const Rect& before, const Rect& after)> shows;
  };
  static std::optional<Rect> Ink(const ScreenImage& screen) {
    return screen.InkBounds(kBlack, Layer0Region(screen));
  }
  inline static const std::vector<Step> kCycle = {
      {"X", [](XClient& k) { k.Type("X"); },
       [](const Rect& b, const Rect& a) { return a.left == b.left && a.right > b.right + 20; }},
      {"Right", [](XClient& k) { k.Tap("Right"); },
       [](const Rect& b, const Rect& a) { return a == b.Moved(5, 0); }},
      {"BackSpace", [](XClient& k) { k.Tap("BackSpace"); },
       [](const Rect& b, const Rect& a) { return a.left == b.left && a.right < b.right - 20; }},
      {"Left", [](XClient& k) { k.Tap("Left"); },
       [](const Rect& b, const Rect& a) { return a == b.Moved(-5, 0); }},
  };

  ProgramSession& session_;
  std::size_t next_ = 0;
};

// Help on and off, the background turned white, and ESC ending the run quietly.
void ExpectCommandsAnswerAndEnd(ProgramSession& session) {
  session.keys().Chord({"Control_L"}, "h");
  EXPECT_TRUE(session.WaitForScreen([](const ScreenImage& s) {
    return s.Count(kHelpGrey, OverlayRegion(s)) > 0;
  })) << "the help never showed: "
      << Describe(session.lastScreen());
  session.keys().Chord({"Control_L"}, "h");
  EXPECT_TRUE(session.WaitForScreen([](const ScreenImage& s) {
    return s.CountOther(kBlack, OverlayRegion(s)) == 0;
  })) << "the help never went: "
      << Describe(session.lastScreen());
  session.keys().Chord({"Control_L"}, "b");
  EXPECT_TRUE(session.WaitForScreen([](const ScreenImage& s) {
    return s.At(0, 0) == kWhite && s.At(s.width() - 1, s.height() - 1) == kWhite;
  })) << "the background never turned white: "
      << Describe(session.lastScreen());
  EndWith(session, "Escape");
}

class ClockWrap : public ProgramTest {
 protected:
  SessionOptions Options() const override {
    SessionOptions options;
    options.program.environment = Preloaded({ZZ_CLOCK_SHIFT_PATH}, report_);
    options.program.environment[kTicksStartVariable] = std::to_string(kWrap - kBeforeWrapMs);
    return options;
  }
  TempFile report_{"zizezed-clock"};
};

TEST_F(ClockWrap, TypingAcrossTheWrapLosesNoKeyAndTheCardGoesOn) {
  ASSERT_TRUE(session().StartTitle()) << Seen() << program().StandardError();
  ASSERT_EQ(FirstOf(report_, kFirstReadingLine), static_cast<int64_t>(kWrap - kBeforeWrapMs))
      << "the program's clock was not shifted: " << report_.Contents();
  ASSERT_FALSE(FirstOf(report_, kWrappedLine)) << "the clock wrapped before the card was up";

  SteadyTypist typist(session());
  // The wrap comes within kBeforeWrapMs of the first reading; past that and a key's wait, it never will.
  const auto giveUp = std::chrono::steady_clock::now() + kStartDeadline + kDefaultDeadline;
  while (!FirstOf(report_, kWrappedLine)) {
    ASSERT_TRUE(typist.Next());
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the clock never wrapped: " << report_.Contents();
  }
  for (int key = 0; key < kKeysAfter; ++key) ASSERT_TRUE(typist.Next());
  ExpectCommandsAnswerAndEnd(session());
}

// The wall clock set back an hour and then forward a day while the card is on, as settimeofday
// or a time server's step would: libfaketime moves the wall clock of the program's process alone
// (its monotonic clocks stay), read anew at every call from a file the test rewrites. The control
// listens too, so that its threads see the jumps: a read answered and the events' beat going on.
class WallClockJump : public ProgramTest {
 protected:
  SessionOptions Options() const override {
    SessionOptions options;
    options.program.environment = Preloaded({ZZ_LIBFAKETIME_PATH, ZZ_CLOCK_SHIFT_PATH}, report_);
    options.program.environment["FAKETIME_TIMESTAMP_FILE"] = offset_.path();
    options.program.environment["FAKETIME_NO_CACHE"] = "1";
    options.program.environment["FAKETIME_DONT_FAKE_MONOTONIC"] = "1";
    options.program.environment["NO_FAKE_STAT"] = "1";  // a step of the clock leaves files' times alone
    options.program.environment["ZIZEZED_CONTROL"] = std::to_string(port_);
    return options;
  }
  void SetUp() override {
    if (!std::filesystem::exists(ZZ_LIBFAKETIME_PATH))
      GTEST_FAIL() << ZZ_LIBFAKETIME_PATH << " is missing: scripts/install-deps installs faketime";
    SetOffset("+0");
    ProgramTest::SetUp();
  }

  // libfaketime's offset from the real wall clock, e.g. "-1h"; replaced whole, never half written.
  void SetOffset(const std::string& offset) const {
    const std::string next = offset_.path() + ".next";
    std::ofstream(next) << offset << "\n";
    std::filesystem::rename(next, offset_.path());
  }

  // The wall clock the program's process last saw stands `offsetSeconds` from the real one.
  bool ProgramSeesWallClockAt(int64_t offsetSeconds) const {
    const auto seen = LastOf(report_, kWallClockLine);
    const int64_t expected = static_cast<int64_t>(std::time(nullptr)) + offsetSeconds;
    return seen && *seen - expected < kWallClockJumpSeconds && expected - *seen < kWallClockJumpSeconds;
  }

  // The control answers a read at once.
  void ExpectControlAnswers() {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(10, 0);
    const auto got = client.Get("/api/card");
    EXPECT_TRUE(got && got->status == 200) << "the control did not answer: " << (got ? got->status : -1);
  }

  // The beats of one subscriber's event stream, sent each second the card is idle; counted on a
  // thread of their own from the moment the card is up.
  class Beats {
   public:
    explicit Beats(uint16_t port) {
      thread_ = std::thread([this, port] {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(10, 0);
        client.Get("/api/events", [this](const char* data, std::size_t length) {
          const std::lock_guard lock(mutex_);
          text_.append(data, length);
          return !stop_;
        });
      });
    }
    ~Beats() {
      stop_ = true;
      thread_.join();
    }
    int count() {
      const std::lock_guard lock(mutex_);
      int beats = 0;
      for (std::size_t at = 0; (at = text_.find(": \n\n", at)) != std::string::npos; at += 4) ++beats;
      return beats;
    }

   private:
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::string text_;
    std::thread thread_;
  };

  TempFile report_{"zizezed-clock"};
  TempFile offset_{"zizezed-faketime"};
  uint16_t port_ = FreePort();
};

TEST_F(WallClockJump, SetBackAnHourAndForwardADayTheCardGoesOn) {
  ASSERT_TRUE(session().StartTitle()) << Seen() << program().StandardError();
  ASSERT_TRUE(ProgramSeesWallClockAt(0)) << report_.Contents();
  ExpectControlAnswers();
  Beats beats(port_);

  SteadyTypist typist(session());
  for (const auto& [offset, seconds] : {std::pair{"-1h", -3600}, std::pair{"+1d", 86400}}) {
    SCOPED_TRACE(offset);
    SetOffset(offset);
    // Each pass of the card reads the wall clock through the shim: a key or two and it has seen it.
    const auto giveUp = std::chrono::steady_clock::now() + kDefaultDeadline;
    while (!ProgramSeesWallClockAt(seconds)) {
      ASSERT_TRUE(typist.Next());
      ASSERT_LT(std::chrono::steady_clock::now(), giveUp)
          << "the program's wall clock never moved: " << report_.Contents();
    }
    for (int key = 0; key < kKeysAfter; ++key) ASSERT_TRUE(typist.Next());
    ExpectControlAnswers();
    // Two more beats come: the stream goes on. (libfaketime times the process's own timed waits
    // on its faked clock, so a wait on the wall clock would not stall here: the imports' check
    // below is what catches one.)
    const int before = beats.count();
    EXPECT_TRUE(WaitUntil([&] { return beats.count() >= before + 2; })) << "the event stream's beat stopped";
  }
  ExpectCommandsAnswerAndEnd(session());
}

// What libfaketime cannot show: a timed wait on the wall clock stalls for as long as a real clock is
// set back. So the program imports nothing that reads the wall clock or waits until a moment on it:
// its waits are on steady clocks (std::chrono::steady_clock, SDL's milliseconds), whose
// condition-variable waits are pthread_cond_clockwait on the monotonic clock.
TEST(WallClock, TheProgramImportsNoReadingOfTheWallClockAndNoWaitOnIt) {
  const std::array<const char*, 8> wallClock = {
      "_ZNSt6chrono3_V212system_clock3nowEv",  // std::chrono::system_clock::now()
      "time",
      "gettimeofday",
      "ftime",
      "timespec_get",
      "pthread_cond_timedwait",
      "sem_timedwait",
      "pthread_mutex_timedlock"};
  const std::string command = "nm -D --undefined-only '" + ProgramPath() + "'";
  FILE* listing = popen(command.c_str(), "r");
  ASSERT_NE(listing, nullptr);
  std::string imports;
  std::array<char, 4096> chunk{};
  for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), listing)) > 0;)
    imports.append(chunk.data(), got);
  ASSERT_EQ(pclose(listing), 0) << command;
  ASSERT_NE(imports.find("SDL_GetTicks64"), std::string::npos) << "not the program's imports:\n" << imports;
  std::istringstream lines(imports);
  for (std::string kind, symbol; lines >> kind >> symbol;) {
    const std::string name = symbol.substr(0, symbol.find('@'));
    for (const char* reader : wallClock) EXPECT_NE(name, reader) << "the program imports " << symbol;
  }
}

}  // namespace
}  // namespace zz::e2e
