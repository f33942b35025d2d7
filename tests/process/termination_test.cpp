// Signals from outside, each in a death test's child so the test process keeps its own handlers:
// before the display begins to open a request to stop ends the process at once, quietly; from
// then on it is recorded and nothing else, an ignored signal changes nothing, and a stop the
// program cannot finish ends the process at the deadline.
#include "process/termination.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <ostream>

namespace zz {
namespace {

struct Case {
  const char* name;
  int signal;
  bool requestsStop;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class TerminationSignal : public testing::TestWithParam<Case> {};

// Exits with 0 when the signal left the request as expected, 2 otherwise; a signal that ended
// the process by its default action fails the test as well.
TEST_P(TerminationSignal, RequestsAStopOrIsIgnored) {
  const Case c = GetParam();
  EXPECT_EXIT(
      {
        InstallTerminationHandlers();
        NoteDisplayOpening();
        raise(c.signal);
        const bool asExpected = TerminationRequested() == c.requestsStop;
        EndTerminationDeadline();
        _exit(asExpected ? 0 : 2);
      },
      testing::ExitedWithCode(0), "^$");
}

INSTANTIATE_TEST_SUITE_P(FromOutside, TerminationSignal,
                         testing::Values(Case{"Int", SIGINT, true}, Case{"Term", SIGTERM, true},
                                         Case{"Hup", SIGHUP, true}, Case{"Xcpu", SIGXCPU, true},
                                         Case{"Pipe", SIGPIPE, false}, Case{"Usr1", SIGUSR1, false},
                                         Case{"Usr2", SIGUSR2, false}, Case{"Alrm", SIGALRM, false}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(TerminationStopBeforeTheDisplay, EndsTheProcessAtOnceWithStatus0AndNothingWritten) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXCPU}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          InstallTerminationHandlers();
          raise(signal);
          _exit(2);
        },
        testing::ExitedWithCode(0), "^$");
  }
}

TEST(TerminationDeadline, EndsAProcessThatNeverGetsToStop) {
  EXPECT_EXIT(
      {
        InstallTerminationHandlers();
        NoteDisplayOpening();
        raise(SIGTERM);
        for (;;) pause();
      },
      testing::ExitedWithCode(1), "^zizezed: the display did not close in time after a request to stop\n$");
}

TEST(TerminationDeadline, NoLongerAppliesOnceEnded) {
  EXPECT_EXIT(
      {
        InstallTerminationHandlers();
        NoteDisplayOpening();
        raise(SIGTERM);
        EndTerminationDeadline();
        sleep(3);
        _exit(0);
      },
      testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace zz
