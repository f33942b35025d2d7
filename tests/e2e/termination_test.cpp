// Signals a show can meet, on the splash and on the card. A request to stop (SIGINT, SIGTERM,
// SIGHUP, SIGXCPU) ends the program as ESC does: status 0, nothing written. SIGPIPE, SIGUSR1,
// SIGUSR2 and SIGALRM are ignored: the program goes on and answers keys. SIGQUIT is a crash: its
// line on standard error, the end by that signal. Each way the screen keeps its size. With the X
// server frozen, a request to stop still ends the program, at its two-second deadline.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <ostream>
#include <string>

#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

enum class Outcome { kStops, kIgnored, kCrashes };
enum class Place { kSplash, kCard };

struct Case {
  const char* name;
  int signal;
  Outcome outcome;
  Place place;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

void PrintTo(Place place, std::ostream* out) {
  *out << (place == Place::kSplash ? "splash" : "card");
}

class TerminationSignals : public ProgramTest, public testing::WithParamInterface<Case> {
 protected:
  SessionOptions Options() const override { return {.program = {.coreFile = false}}; }

  void Reach(Place place) {
    if (place == Place::kSplash) {
      ASSERT_TRUE(session().WaitForSplash()) << Seen();
    } else {
      ASSERT_TRUE(session().StartTitle()) << Seen();
    }
  }

  // A key that changes the screen, and the screen changed by it: the program still answers.
  void ExpectAnswersKeys(Place place) {
    if (place == Place::kSplash) {
      keys().Tap("space");
      EXPECT_TRUE(session().WaitForScreen(InitialCardShown)) << Seen();
    } else {
      keys().Chord({"Control_L"}, "b");
      EXPECT_TRUE(session().WaitForScreen([](const ScreenImage& s) { return s.At(0, 0) == kWhite; }))
          << Seen();
    }
  }

  void ExpectScreenAtItsSize() {
    const ScreenImage after = session().Capture();
    EXPECT_EQ(after.width(), session().server().width());
    EXPECT_EQ(after.height(), session().server().height());
  }
};

TEST_P(TerminationSignals, EndOrIgnoreAsTheTableSays) {
  const Case c = GetParam();
  Reach(c.place);
  if (HasFatalFailure()) return;
  ASSERT_EQ(kill(program().pid(), c.signal), 0);
  if (c.outcome == Outcome::kIgnored) {
    ExpectAnswersKeys(c.place);
    EndWithEscape();
  } else if (c.outcome == Outcome::kStops) {
    ExpectEndsQuietly();
  } else {
    ASSERT_TRUE(program().WaitForEnd(kDefaultDeadline)) << "still running";
    EXPECT_EQ(program().endingSignal(), c.signal);
    EXPECT_EQ(program().StandardError(), "zizezed: fatal signal " + std::to_string(c.signal) + "\n");
    EXPECT_EQ(program().StandardOutput(), "");
  }
  ExpectScreenAtItsSize();
}

constexpr Case kCases[] = {
    {"IntOnTheSplash", SIGINT, Outcome::kStops, Place::kSplash},
    {"IntOnTheCard", SIGINT, Outcome::kStops, Place::kCard},
    {"TermOnTheSplash", SIGTERM, Outcome::kStops, Place::kSplash},
    {"TermOnTheCard", SIGTERM, Outcome::kStops, Place::kCard},
    {"HupOnTheSplash", SIGHUP, Outcome::kStops, Place::kSplash},
    {"HupOnTheCard", SIGHUP, Outcome::kStops, Place::kCard},
    {"XcpuOnTheSplash", SIGXCPU, Outcome::kStops, Place::kSplash},
    {"XcpuOnTheCard", SIGXCPU, Outcome::kStops, Place::kCard},
    {"PipeOnTheSplash", SIGPIPE, Outcome::kIgnored, Place::kSplash},
    {"PipeOnTheCard", SIGPIPE, Outcome::kIgnored, Place::kCard},
    {"Usr1OnTheSplash", SIGUSR1, Outcome::kIgnored, Place::kSplash},
    {"Usr1OnTheCard", SIGUSR1, Outcome::kIgnored, Place::kCard},
    {"Usr2OnTheSplash", SIGUSR2, Outcome::kIgnored, Place::kSplash},
    {"Usr2OnTheCard", SIGUSR2, Outcome::kIgnored, Place::kCard},
    {"AlrmOnTheSplash", SIGALRM, Outcome::kIgnored, Place::kSplash},
    {"AlrmOnTheCard", SIGALRM, Outcome::kIgnored, Place::kCard},
    {"QuitOnTheSplash", SIGQUIT, Outcome::kCrashes, Place::kSplash},
    {"QuitOnTheCard", SIGQUIT, Outcome::kCrashes, Place::kCard},
};

INSTANTIATE_TEST_SUITE_P(Table, TerminationSignals, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The X server stopped as a whole (SIGSTOP) for as long as the test holds this.
class FrozenServer {
 public:
  explicit FrozenServer(pid_t server) : server_(server) { kill(server_, SIGSTOP); }
  ~FrozenServer() { kill(server_, SIGCONT); }
  FrozenServer(const FrozenServer&) = delete;
  FrozenServer& operator=(const FrozenServer&) = delete;

 private:
  pid_t server_;
};

// The two-second deadline, and room for a machine busy with other tests.
constexpr std::chrono::milliseconds kDeadlineAndMargin{4000};

class TerminationFrozenDisplay : public ProgramTest, public testing::WithParamInterface<Place> {};

TEST_P(TerminationFrozenDisplay, RequestToStopEndsTheProgramAtTheDeadline) {
  if (GetParam() == Place::kSplash) {
    ASSERT_TRUE(session().WaitForSplash()) << Seen();
  } else {
    ASSERT_TRUE(session().StartTitle()) << Seen();
  }
  {
    const FrozenServer frozen(session().server().pid());
    ASSERT_EQ(kill(program().pid(), SIGTERM), 0);
    ASSERT_TRUE(program().WaitForEnd(kDeadlineAndMargin)) << "still running with the server frozen";
  }
  EXPECT_EQ(program().exitStatus(), 1) << "ended by signal " << program().endingSignal();
  EXPECT_EQ(program().StandardError(),
            "zizezed: the display did not close in time after a request to stop\n");
  EXPECT_EQ(program().StandardOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Places, TerminationFrozenDisplay, testing::Values(Place::kSplash, Place::kCard),
                         [](const testing::TestParamInfo<Place>& info) {
                           return info.param == Place::kSplash ? "OnTheSplash" : "OnTheCard";
                         });

}  // namespace
}  // namespace zz::e2e
