/*
 * Carries the gtest fixture through its life. SetUp makes a ProgramSession, lets the suite prepare
 * the desktop, and only then starts the program. After a failure, TearDown prints why the program
 * ended or where it stands, and saves the last screen read as a PNG. Free helpers pick the
 * program's path, describe a screen for messages and check a quiet end. A global gtest environment
 * skips every test when a Wine run's .exe is not on disk.
 */
#include "e2e/harness/program_test.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "e2e/harness/png_file.h"
#include "e2e/harness/program_target.h"

namespace zz::e2e {

namespace {

// Slashes in parameterised test names would make subfolders, so they become underscores:
// Suite/Case.Name/0 gives Suite_Case.Name_0.
std::string FileName(std::string name) {
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
}

// The Windows runs need the .exe, which `make windows` builds apart from this build tree: without
// it every test is skipped.
class WindowsBuildPresent : public ::testing::Environment {
 public:
  void SetUp() override {
    const auto windows = WindowsProgram();
    if (windows && !std::filesystem::exists(*windows))
      GTEST_SKIP() << "no " << *windows << " (make windows builds it)";
  }
};

// Registered during static initialisation, so gtest runs its SetUp before any test; gtest takes
// ownership of the object.
const auto* const kWindowsBuildPresent = ::testing::AddGlobalTestEnvironment(new WindowsBuildPresent);

}  // namespace

std::string ProgramPath() {
  if (const auto windows = WindowsProgram()) return *windows;
  const char* chosen = std::getenv("ZZ_PROGRAM");
  // An empty ZZ_PROGRAM counts as unset and falls back to the build tree's path.
  return chosen != nullptr && *chosen != '\0' ? chosen : ZZ_PROGRAM_PATH;
}

std::string Describe(const std::optional<ScreenImage>& screen) {
  if (!screen) return "no screen was read";
  std::ostringstream text;
  // Ink bounds are measured against the colour of pixel (0, 0), taken as the background.
  text << "the screen (" << screen->width() << "x" << screen->height() << ") showed: corner "
       << screen->At(0, 0) << "; ink above y " << kOverlayBottom << " "
       << screen->InkBounds(screen->At(0, 0), OverlayRegion(*screen)) << "; layer 0 rows "
       << screen->InkBounds(screen->At(0, 0), Layer0Region(*screen)) << "; layer 1 rows "
       << screen->InkBounds(screen->At(0, 0), Layer1Region(*screen));
  return text.str();
}

void ProgramTest::StartWindowManager(const std::vector<std::string>& command) {
  if (command.empty()) return;
  session().StartDesktopHelper(command);
  ASSERT_TRUE(WaitUntil([&] { return keys().WindowManagerAtWork(); }, kStartDeadline))
      << "the window manager did not come up:\n"
      << session().HelperOutput();
}

void ExpectEndsQuietly(ProgramSession& session) {
  ProgramRun& program = session.program();
  // ASSERT returns at once while the program is still running, so the status and streams are read
  // only after its end.
  ASSERT_TRUE(program.WaitForEnd(kDefaultDeadline)) << "still running";
  EXPECT_EQ(program.exitStatus(), 0) << "ended by signal " << program.endingSignal();
  EXPECT_EQ(program.StandardOutput(), "");
  EXPECT_EQ(program.StandardError(), "");
}

void EndWith(ProgramSession& session, std::string_view key) {
  session.keys().Tap(key);
  ExpectEndsQuietly(session);
}

void ProgramTest::SetUp() {
  StartSession(Options());
}

void ProgramTest::Restart(const SessionOptions& options) {
  // The old session is released before the new one is made, so the two never exist together.
  session_.reset();
  StartSession(options);
}

void ProgramTest::StartSession(const SessionOptions& options) {
  try {
    session_ = std::make_unique<ProgramSession>(ProgramPath(), options);
  } catch (const XServerUnavailable& unavailable) {
    // GTEST_SKIP returns from StartSession, so neither PrepareDesktop nor the program runs.
    GTEST_SKIP() << "this machine cannot run that X server: " << unavailable.what();
  }
  PrepareDesktop();
  // A fatal failure in PrepareDesktop, such as an ASSERT in StartWindowManager, leaves the program
  // unstarted; program() must then not be called.
  if (HasFatalFailure()) return;
  session_->StartProgram();
}

// A program still running where the test saw nothing it waited for: what it has said, the windows
// on its display (mapped or not, where), and where each of its threads stands.
void ProgramTest::DescribeRunningProgram() {
  std::cout << "the program is still running; its standard error so far:\n"
            << program().StandardError() << "\n";
  // std::system returns the shell's status; for the gdb pipe that is grep's, which is nonzero when
  // no thread line came out.
  const std::string windows = "xwininfo -display " + display() + " -root -tree 2>&1";
  const std::string threads = "gdb -batch -nx -p " + std::to_string(program().pid()) +
                              " -ex 'thread apply all bt' 2>/dev/null | grep -E '^(Thread|#)'";
  // Flushed first so that the tool's output, written by another process, lands after the heading.
  std::cout << "its display's windows:\n" << std::flush;
  if (std::system(windows.c_str()) != 0) std::cout << "(xwininfo could not tell)\n";
  std::cout << "its threads:\n" << std::flush;
  if (std::system(threads.c_str()) != 0) std::cout << "(gdb could not tell)\n";
}

void ProgramTest::TearDown() {
  // Only a failed test that has a session is described; a test skipped before its session existed
  // has none.
  if (!HasFailure() || !session_) return;
  // A program that ended on its own says why on its standard error.
  if (session_->programStarted() && !program().Running()) {
    // -1 is printed when the run has no exit status.
    std::cout << "the program had ended: status " << program().exitStatus().value_or(-1) << ", signal "
              << program().endingSignal() << "; its standard error:\n"
              << program().StandardError() << "\n";
  } else if (session_->programStarted()) {
    DescribeRunningProgram();
  }
  // With no screen read yet there is no PNG to write.
  if (!session_->lastScreen()) return;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::create_directories(kFailureFolder);
  const std::string path = std::string(kFailureFolder) + "/" +
                           FileName(std::string(test->test_suite_name()) + "." + test->name()) + ".png";
  // A file that cannot be written is passed over quietly; the test's failure stands either way.
  if (WritePng(*session_->lastScreen(), path)) {
    std::cout << "the last screen read is in " << std::filesystem::absolute(path).string() << "\n";
  }
}

}  // namespace zz::e2e
