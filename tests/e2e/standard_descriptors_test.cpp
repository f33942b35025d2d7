// Started with standard input, output or error closed, the program runs as with all three open:
// the closed one is /dev/null, never a file the program opened later (with standard error closed,
// that was the X connection, and messages went into the protocol). Without a display it still
// ends with status 1, also when its standard output is a pipe nobody reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <string>

#include "e2e/harness/program_run.h"
#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

constexpr std::chrono::milliseconds kNoDisplayDeadline{20000};

std::string DescriptorTarget(pid_t pid, int descriptor) {
  const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(descriptor);
  std::array<char, 256> target{};
  const ssize_t length = readlink(link.c_str(), target.data(), target.size() - 1);
  return length < 0 ? "(none)" : std::string(target.data(), static_cast<std::size_t>(length));
}

std::string DescriptorName(const testing::TestParamInfo<int>& info) {
  constexpr const char* kNames[] = {"StandardInput", "StandardOutput", "StandardError"};
  return kNames[info.param];
}

class StandardDescriptorsClosedOnTheCard : public ProgramTest, public testing::WithParamInterface<int> {
 protected:
  SessionOptions Options() const override { return {.program = {.closed = {GetParam()}}}; }
};

TEST_P(StandardDescriptorsClosedOnTheCard, IsDevNullAndTheCardRunsToEscape) {
  ASSERT_TRUE(session().StartTitle()) << Seen();
  EXPECT_EQ(DescriptorTarget(program().pid(), GetParam()), "/dev/null");
  keys().Type("ok");
  EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Descriptors, StandardDescriptorsClosedOnTheCard, testing::Values(0, 1, 2),
                         DescriptorName);

void ExpectFailureLine(const std::string& out) {
  EXPECT_EQ(out.rfind("DXERROR err=", 0), 0U) << "standard output: \"" << out << "\"";
  EXPECT_EQ(out.find('\n'), out.size() - 1) << "not exactly one line: \"" << out << "\"";
}

class StandardDescriptorsClosedWithoutDisplay : public testing::TestWithParam<int> {};

TEST_P(StandardDescriptorsClosedWithoutDisplay, EndsWithStatusOne) {
  ProgramRun run(ProgramPath(), std::nullopt, {.closed = {GetParam()}});
  ASSERT_TRUE(run.WaitForEnd(kNoDisplayDeadline)) << "still running without a display";
  EXPECT_EQ(run.exitStatus(), 1) << "ended by signal " << run.endingSignal();
  if (GetParam() != STDOUT_FILENO) ExpectFailureLine(run.StandardOutput());
}

INSTANTIATE_TEST_SUITE_P(Descriptors, StandardDescriptorsClosedWithoutDisplay, testing::Values(0, 1, 2),
                         DescriptorName);

// The failure line cannot be written, and that is all: the status still says the display failed.
TEST(StandardDescriptorsWithoutDisplay, StandardOutputAPipeNobodyReadsEndsWithStatusOne) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  close(ends[0]);
  ChildProcess program(ProgramOptions(ProgramPath(), std::nullopt, ends[1]));
  close(ends[1]);
  ASSERT_TRUE(program.WaitForEnd(kNoDisplayDeadline)) << "still running without a display";
  EXPECT_EQ(program.exitStatus(), 1) << "ended by signal " << program.endingSignal();
}

}  // namespace
}  // namespace zz::e2e
