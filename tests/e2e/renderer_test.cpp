// The accelerated renderer draws exactly what the software renderer draws: the same session on
// OpenGL (Direct3D for the .exe under Wine; asked for by name: on Mesa's llvmpipe the program would
// not choose it) and on the renderer the program chooses here, screen by screen, pixel for pixel;
// and so does the card whose device is taken for a graphics card (Mesa's driver configuration
// names llvmpipe so), which opens in software before the device answers and goes on in OpenGL or
// Direct3D.
// And the choice itself: drawing in software, the program holds no graphics driver (its probe of
// the device loaded Mesa's, with LLVM, for the whole show; under Wine, Direct3D's and OpenGL's run
// on that same Mesa in the process), and a renderer name SDL does not know is said on standard
// error and passed over.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness/program_target.h"
#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

struct Step {
  const char* what;
  std::function<void(XClient&)> keys;
};

const std::vector<Step> kSession = {
    {"splash", [](XClient&) {}},
    {"initial card", [](XClient& k) { k.Tap("space"); }},
    {"typed text", [](XClient& k) { k.Type("Ay, 9%"); }},
    {"help overlay", [](XClient& k) { k.Chord({"Control_L"}, "h"); }},
    {"white background", [](XClient& k) { k.Chord({"Control_L"}, "b"); }},
    {"larger red name",
     [](XClient& k) {
       k.Chord({"Control_L"}, "s");
       k.Chord({"Control_L"}, "c");
       k.Chord({"Control_L"}, "c");
     }},
    {"another face of the subtitle, moved",
     [](XClient& k) {
       k.Chord({"Control_L"}, "1");
       k.Chord({"Control_L"}, "f");
       k.Tap("Left");
     }},
};

// The screen once it has changed from `before` and then stood still for a moment.
std::optional<ScreenImage> NextSettledScreen(ProgramSession& session,
                                             const std::optional<ScreenImage>& before) {
  std::optional<ScreenImage> last;
  return session.WaitForScreen(
      [&](const ScreenImage& seen) {
        const bool settled = (!before || seen != *before) && last && seen == *last;
        last = seen;
        if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return settled;
      },
      kStartDeadline);
}

std::vector<ScreenImage> RunSession(const Environment& environment,
                                    const std::function<void(ProgramRun&)>& atSplash = nullptr) {
  ProgramSession session(ProgramPath(), {.program = {.environment = environment}});
  session.StartProgram();
  std::vector<ScreenImage> screens;
  // Keys count once the splash is up and its window holds the keyboard.
  session.WaitForSplash();
  if (atSplash) atSplash(session.program());
  std::optional<ScreenImage> before;
  for (const Step& step : kSession) {
    step.keys(session.keys());
    before = NextSettledScreen(session, before);
    if (!before) {
      ADD_FAILURE() << "no new screen after: " << step.what;
      break;
    }
    screens.push_back(*before);
  }
  EndWith(session, "Escape");
  return screens;
}

std::string FirstDifferences(const ScreenImage& expected, const ScreenImage& seen) {
  std::ostringstream text;
  int count = 0;
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (expected.At(x, y) == seen.At(x, y)) continue;
      if (++count <= 5)
        text << " (" << x << ", " << y << "): " << expected.At(x, y) << " vs " << seen.At(x, y);
    }
  }
  return std::to_string(count) + " pixels differ, first:" + text.str();
}

// The shared objects of a graphics driver the process has mapped: Mesa's DRI drivers and LLVM.
std::vector<std::string> GraphicsDriverFiles(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::vector<std::string> found;
  for (std::string line; std::getline(maps, line);) {
    const std::string file = line.substr(line.find_last_of(' ') + 1);
    const bool driver =
        file.find("_dri.so") != std::string::npos || file.find("libLLVM") != std::string::npos;
    if (driver && (found.empty() || found.back() != file)) found.push_back(file);
  }
  return found;
}

std::string Listed(const std::vector<std::string>& files) {
  std::string text;
  for (const std::string& file : files) text += " " + file;
  return text;
}

// The system's accelerated renderer: OpenGL on Linux, Direct3D on Windows.
const char* AcceleratedRendererName() {
  return UnderWine() ? "direct3d" : "opengl";
}

void ExpectSameScreens(const std::vector<ScreenImage>& expected, const std::vector<ScreenImage>& seen) {
  ASSERT_EQ(expected.size(), kSession.size());
  ASSERT_EQ(seen.size(), kSession.size());
  for (std::size_t i = 0; i < kSession.size(); ++i) {
    SCOPED_TRACE(kSession[i].what);
    ASSERT_EQ(expected[i].width(), seen[i].width());
    EXPECT_TRUE(expected[i] == seen[i]) << FirstDifferences(expected[i], seen[i]);
  }
}

TEST(RendererAccelerated, DrawsEveryScreenAsTheSoftwareRendererDoes) {
  const auto software = RunSession({});
  const auto accelerated = RunSession({{"ZIZEZED_RENDERER", AcceleratedRendererName()}, kNoLeakCheck});
  ExpectSameScreens(software, accelerated);
}

// The device's answer comes, as a rule, while the card's picture opens in software (its timing test
// takes a second here), and the renderer is made again as the answer chooses, before anything but
// black shows; an answer that comes first or last takes the renderer from the start or after the
// test.
TEST(RendererAccelerated, TakenWhenTheDeviceAnswersAsAGraphicsCard) {
  const auto software = RunSession({});
  std::vector<std::string> driverFiles;
  const auto accelerated =
      RunSession({{"force_gl_renderer", "NVIDIA GeForce RTX 3060"}, {"MESA_DEBUG", "silent"}, kNoLeakCheck},
                 [&](ProgramRun& program) { driverFiles = GraphicsDriverFiles(program.pid()); });
  EXPECT_FALSE(driverFiles.empty()) << "the card draws in software";
  ExpectSameScreens(software, accelerated);
}

class RendererChoice : public ProgramTest {};

TEST_F(RendererChoice, DrawingInSoftwareHoldsNoGraphicsDriver) {
  ASSERT_TRUE(session().StartTitle()) << Seen();
  const auto files = GraphicsDriverFiles(program().pid());
  EXPECT_TRUE(files.empty()) << "mapped:" << Listed(files);
  EndWithEscape();
}

class RendererUnknown : public ProgramTest {
 protected:
  SessionOptions Options() const override {
    return {.program = {.environment = {{"ZIZEZED_RENDERER", "vulkan"}}}};
  }
};

// On llvmpipe the program's own choice is the software renderer (SDL's would be OpenGL).
TEST_F(RendererUnknown, IsSaidOnceAndTheProgramChoosesAsWithoutIt) {
  ASSERT_TRUE(session().StartTitle()) << Seen();
  const auto files = GraphicsDriverFiles(program().pid());
  EXPECT_TRUE(files.empty()) << "mapped:" << Listed(files);
  keys().Tap("Escape");
  ASSERT_TRUE(program().WaitForEnd(kDefaultDeadline)) << "still running";
  EXPECT_EQ(program().exitStatus(), 0) << "ended by signal " << program().endingSignal();
  EXPECT_EQ(program().StandardOutput(), "");
  // SDL's render drivers: Windows has Direct3D's beside OpenGL's.
  const std::string drivers = UnderWine() ? "direct3d, direct3d11, direct3d12, opengl, opengles2, software"
                                          : "opengl, opengles2, software";
  EXPECT_EQ(program().StandardError(),
            "zizezed: ZIZEZED_RENDERER=\"vulkan\" names no renderer there is (there are: " + drivers +
                "); choosing as without it\n");
}

}  // namespace
}  // namespace zz::e2e
