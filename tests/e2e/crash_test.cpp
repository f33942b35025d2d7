// A crash in the main loop (SIGSEGV from outside, as a fault would raise it) ends the program at
// once by that signal, with its line on standard error and nothing on standard output, and the
// screen keeps the size it had.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>

#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

class Crash : public ProgramTest {
 protected:
  // The crash is on purpose: a core file would only land in the working directory.
  SessionOptions Options() const override { return {.program = {.coreFile = false}}; }
};

TEST_F(Crash, InTheMainLoopEndsBySegmentationFaultAndKeepsTheScreenSize) {
  ASSERT_TRUE(session().StartTitle()) << Seen();
  const ScreenImage before = session().Capture();
  ASSERT_EQ(kill(program().pid(), SIGSEGV), 0);
  ASSERT_TRUE(program().WaitForEnd(kDefaultDeadline)) << "still running after SIGSEGV";
  EXPECT_EQ(program().exitStatus(), std::nullopt);
  EXPECT_EQ(program().endingSignal(), SIGSEGV);
  EXPECT_EQ(program().StandardOutput(), "");
  const std::string errors = program().StandardError();
  EXPECT_NE(errors.find("zizezed: fatal signal " + std::to_string(SIGSEGV) + "\n"), std::string::npos)
      << "standard error: \"" << errors << "\"";
  const ScreenImage after = session().Capture();
  EXPECT_EQ(after.width(), before.width());
  EXPECT_EQ(after.height(), before.height());
  EXPECT_EQ(after.width(), session().server().width());
  EXPECT_EQ(after.height(), session().server().height());
}

}  // namespace
}  // namespace zz::e2e
