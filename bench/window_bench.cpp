// The frame in a real window on a private Xvfb screen: the initial card against clearing and
// presenting, drawn anew every frame, for each renderer SDL offers here; the CPU the real
// program takes there, on the card and while it waits on the splash, against the least a loop
// paced as the program's is can take; the Windows build's .exe under Wine against it; and the real
// program's resident set on the card against a bare SDL program's with the same window.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/program_cpu.h"
#include "bench/program_memory.h"
#include "display/card_display.h"
#include "e2e/harness/program_session.h"
#include "e2e/harness/title_screens.h"
#include "screen/frame.h"
#include "title/title_state.h"

namespace zz::bench {
namespace {

// The renderer choices the program offers through ZIZEZED_RENDERER; none is its default.
struct Renderer {
  const char* name;
  const char* variable;
};
constexpr Renderer kRenderers[] = {{"default", nullptr}, {"software", "software"}, {"opengl", "opengl"}};

// The platform and a full-screen display on its own Xvfb screen, opened as the program opens it.
class WindowScene {
 public:
  // Paced: by the system clock, as the program is; otherwise frames follow each other at once.
  WindowScene(Screen screen, const Renderer& renderer, bool paced = false)
      : server_({.width = screen.width, .height = screen.height}), paced_(paced) {
    setenv("DISPLAY", server_.display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    if (renderer.variable != nullptr) {
      setenv("ZIZEZED_RENDERER", renderer.variable, 1);
    } else {
      unsetenv("ZIZEZED_RENDERER");
    }
    display_ = OpenCardOnDesktop(clock(), keyboard_);
    if (display_ == nullptr) return;
    helpFont_ = display_->LoadFont(state_.fontFaces[0], state_.fontSizes[1]);
  }
  ~WindowScene() {
    helpFont_.reset();
    display_.reset();  // the platform stops with it
    unsetenv("ZIZEZED_RENDERER");
  }

  bool ready() const { return display_ != nullptr; }
  // The frame-th frame, its background black and blue by turns: every frame is drawn and sent
  // whole.
  void Compose(int32_t frame) {
    state_.backgroundIndex = ChangingBackground(frame);
    ComposeFrame(state_, *display_, helpFont_);
  }
  void ClearAndPresent(int32_t frame) { PresentEmptyFrame(*display_, state_, ChangingBackground(frame)); }
  // The least a pass of the program's loop does: wait for its frame, read the keyboard, and show
  // a frame with nothing on it.
  void EmptyPass() {
    display_->WaitForFrameStart();
    benchmark::DoNotOptimize(keyboard_.KeyHit(kVkEscape));
    PresentEmptyFrame(*display_, state_, 0);
  }

 private:
  Clock& clock() { return paced_ ? static_cast<Clock&>(systemClock_) : freeRunningClock_; }
  e2e::XServer server_;
  bool paced_;
  KeyboardLayer keyboard_;
  FreeRunningClock freeRunningClock_;
  SystemClock systemClock_;
  TitleState state_ = InitialCard();
  std::unique_ptr<CardDisplay> display_;
  std::shared_ptr<SizedFont> helpFont_;
};

// Drawn: a background that changes every frame. Standing still: the same frame asked for again.
void WindowFrame(benchmark::State& run, Screen screen, Renderer renderer, bool card, bool still) {
  WindowScene scene(screen, renderer);
  if (!scene.ready()) {
    run.SkipWithError("no display");
    return;
  }
  int32_t frame = 0;
  for (; frame < 10; ++frame) scene.Compose(frame);  // glyph images made, caches warm
  for (auto _ : run) {
    const int32_t shown = still ? 0 : frame++;
    if (card) {
      scene.Compose(shown);
    } else {
      scene.ClearAndPresent(shown);
    }
  }
}

// The floor of the program's CPU: 60 passes a second that show nothing, paced by the real clock.
void PacedEmptyPasses(benchmark::State& run) {
  WindowScene scene(kFullHd, kRenderers[0], true);
  if (!scene.ready()) {
    run.SkipWithError("no display");
    return;
  }
  for (auto _ : run) scene.EmptyPass();
}

std::string Name(Screen screen, const Renderer& renderer, bool card, bool still = false) {
  return std::string(card ? "WindowCard" : "WindowFloor") + (still ? "Still/" : "/") + screen.name + "/" +
         renderer.name;
}

constexpr const Renderer& kOpenGl = kRenderers[2];

// The program started by this process (the session's child), found by its parent id.
std::optional<pid_t> ProgramPid() {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string line;
    if (!std::getline(in, line) || line.find("(zizezed)") == std::string::npos) continue;
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string state;
    pid_t parent = 0;
    if (fields >> state >> parent && parent == getpid()) return static_cast<pid_t>(std::stoi(name));
  }
  return std::nullopt;
}

void ProgramCpu(benchmark::State& run) {
  for (auto _ : run) {
    e2e::ProgramSession session(ZZ_PROGRAM_PATH,
                                {.server = {.width = kFullHd.width, .height = kFullHd.height}});
    session.StartProgram();
    // Looked for once the splash is up: right after the fork the child still has our name.
    const bool splash = session.WaitForSplash().has_value();
    const std::optional<pid_t> pid = ProgramPid();
    if (!splash || !pid) {
      run.SkipWithError("the program did not show its splash");
      return;
    }
    run.counters["splash_percent"] = PercentOfOneCore(*pid, std::chrono::seconds(10));
    if (!session.StartTitle()) {
      run.SkipWithError("the program did not show the card");
      return;
    }
    run.counters["card_percent"] = PercentOfOneCore(*pid, std::chrono::seconds(10));
    session.keys().Tap("Escape");
    session.program().WaitForEnd(std::chrono::seconds(5));
  }
}

// The same on Weston's desktop shell (on its X11 backend in Xvfb), the program a native Wayland
// client: the card standing still, as on X11 above. Weston's own CPU is not counted.
void ProgramCpuOnWayland(benchmark::State& run) {
  for (auto _ : run) {
    e2e::ProgramSession session(
        ZZ_PROGRAM_PATH, {.server = {.width = kFullHd.width, .height = kFullHd.height}, .onWeston = true});
    e2e::WaitUntil([&] { return session.Capture().At(0, 0) != e2e::kBlack; }, e2e::kStartDeadline);
    session.StartProgram();
    const bool splash = session.WaitForScreen(e2e::SplashShown, e2e::kStartDeadline).has_value();
    const std::optional<pid_t> pid = ProgramPid();
    if (!splash || !pid) {
      run.SkipWithError("the program did not show its splash on Weston");
      return;
    }
    // Weston hands the keyboard to the new surface on its own time: SPACE until the card shows.
    const bool card = e2e::WaitUntil([&] {
      session.keys().Tap("space");
      return session
          .WaitForScreen(
              [](const e2e::ScreenImage& seen) {
                return seen.Count(e2e::kLightBlue, e2e::Layer1Region(seen)) > 0;
              },
              std::chrono::milliseconds(300))
          .has_value();
    });
    if (!card) {
      run.SkipWithError("the program did not show the card on Weston");
      return;
    }
    run.counters["card_percent"] = PercentOfOneCore(*pid, std::chrono::seconds(10));
    session.keys().Tap("Escape");
    session.program().WaitForEnd(std::chrono::seconds(5));
  }
}

// The Windows build's .exe under Wine beside the Linux build, in one run: the start to the splash
// (the median of five of each, taken by turns, each build on a desktop of its own that stays up,
// Wine's server already running) and the CPU of the
// card standing still for the same 20 s (both cards up at once, each on its own screen): the
// .exe's own threads, and Wine's processes of the prefix beside it (wineserver, the desktop's
// explorer.exe and services) counted apart. The machine here is shared: by turns and at once, both
// builds meet the same load.
constexpr int kStarts = 5;
constexpr std::chrono::seconds kStandingStill{20};

// Where a process's environment names the prefix (/proc/PID/environ).
bool InPrefix(const std::filesystem::path& process, const std::string& prefix) {
  std::ifstream in(process / "environ", std::ios::binary);
  const std::string wanted = "WINEPREFIX=" + prefix;
  for (std::string entry; std::getline(in, entry, '\0');) {
    if (entry == wanted) return true;
  }
  return false;
}

// Every process of the prefix but `except`, the .exe.
std::vector<pid_t> WineProcesses(const std::string& prefix, pid_t except) {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stoi(name));
    if (pid != except && InPrefix(entry.path(), prefix)) found.push_back(pid);
  }
  return found;
}

double ProcessesSeconds(const std::vector<pid_t>& pids) {
  double seconds = 0;
  for (const pid_t pid : pids) seconds += ProcessSeconds(pid);
  return seconds;
}

// The prefix made ready, as for the tests, and its wineserver ended again at the end. The harness
// starts the .exe under Wine while `Target` says so.
class WinePrefix {
 public:
  WinePrefix() : ready_(Run("setup") == 0) {}
  ~WinePrefix() {
    if (ready_) Run("stop");
  }
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;
  bool ready() const { return ready_; }
  static std::string Path() {
    return (std::filesystem::path(ZZ_WINDOWS_PROGRAM).parent_path() / "wine-prefix").string();
  }

  // For as long as it lives, the sessions started are of the .exe (or of the Linux build).
  class Target {
   public:
    explicit Target(bool windows) {
      if (windows) setenv("ZZ_WINE_PROGRAM", ZZ_WINDOWS_PROGRAM, 1);
    }
    ~Target() { unsetenv("ZZ_WINE_PROGRAM"); }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
  };

 private:
  static int Run(const char* command) {
    const std::string line = std::string("python3 ") + ZZ_WINE_PREFIX_SCRIPT + " " + command + " " +
                             std::filesystem::path(ZZ_WINDOWS_PROGRAM).parent_path().string() + " >/dev/null";
    return std::system(line.c_str());
  }
  bool ready_;
};

const char* ProgramOf(bool windows) {
  return windows ? ZZ_WINDOWS_PROGRAM : ZZ_PROGRAM_PATH;
}

// Each build started again and again on a desktop of its own, as on a machine whose desktop stays
// up between shows (under Wine, its desktop process too).
class Desktop {
 public:
  explicit Desktop(bool windows) : windows_(windows), session_(ProgramOf(windows), {}) {}

  // Milliseconds from the program's start until its splash shows and keys reach it.
  std::optional<double> StartToSplash() {
    const WinePrefix::Target target(windows_);
    // A program that ended leaves the keyboard on no window; Wine does not take it back.
    session_.keys().Focus(e2e::kPointerRoot);
    const auto start = std::chrono::steady_clock::now();
    session_.StartProgram();
    if (!session_.WaitForSplash()) return std::nullopt;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    session_.keys().Tap("Escape");
    session_.keys().Tap("space");
    session_.program().WaitForEnd(std::chrono::seconds(10));
    return took.count();
  }

 private:
  bool windows_;
  e2e::ProgramSession session_;
};

// The card of one build, standing still after SPACE on the default 1280x720 screen (the size of
// the Wine runs).
class StandingCard {
 public:
  explicit StandingCard(bool windows) : target_(windows), session_(ProgramOf(windows), {}) {
    session_.StartProgram();
    up_ = session_.StartTitle().has_value();
  }
  ~StandingCard() {
    session_.keys().Tap("Escape");
    session_.program().WaitForEnd(std::chrono::seconds(10));
  }
  StandingCard(const StandingCard&) = delete;
  StandingCard& operator=(const StandingCard&) = delete;
  bool up() const { return up_; }
  pid_t pid() { return session_.program().pid(); }

 private:
  WinePrefix::Target target_;
  e2e::ProgramSession session_;
  bool up_ = false;
};

void WindowsProgramUnderWine(benchmark::State& run) {
  if (!std::filesystem::exists(ZZ_WINDOWS_PROGRAM)) {
    run.SkipWithError("no Windows build (make windows)");
    return;
  }
  const WinePrefix prefix;
  if (!prefix.ready()) {
    run.SkipWithError("the Wine prefix did not come up");
    return;
  }
  for (auto _ : run) {
    std::vector<double> starts[2];
    Desktop desktops[2] = {Desktop(false), Desktop(true)};
    for (int i = 0; i < kStarts; ++i) {
      for (const bool windows : {false, true}) {
        const auto took = desktops[windows].StartToSplash();
        if (!took) {
          run.SkipWithError(windows ? "the .exe did not show its splash"
                                    : "the program did not show its splash");
          return;
        }
        starts[windows].push_back(*took);
      }
    }
    StandingCard linuxCard(false);
    StandingCard windowsCard(true);
    if (!linuxCard.up() || !windowsCard.up()) {
      run.SkipWithError("a card did not show");
      return;
    }
    const std::vector<pid_t> wine = WineProcesses(WinePrefix::Path(), windowsCard.pid());
    const double linuxBefore = ProcessSeconds(linuxCard.pid());
    const double windowsBefore = ProcessSeconds(windowsCard.pid());
    const double wineBefore = ProcessesSeconds(wine);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kStandingStill);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const auto percent = [&](double seconds) { return 100.0 * seconds / wall.count(); };
    run.counters["linux_splash_ms"] = Median(starts[0]);
    run.counters["windows_splash_ms"] = Median(starts[1]);
    run.counters["linux_still_percent"] = percent(ProcessSeconds(linuxCard.pid()) - linuxBefore);
    run.counters["windows_still_percent"] = percent(ProcessSeconds(windowsCard.pid()) - windowsBefore);
    run.counters["wine_still_percent"] = percent(ProcessesSeconds(wine) - wineBefore);
  }
}

// Each on a 1080p screen of its own, read once it shows: the program on its card, the bare window
// once it is blue.
void ProgramMemory(benchmark::State& run) {
  const e2e::SessionOptions screen{.server = {.width = kFullHd.width, .height = kFullHd.height}};
  for (auto _ : run) {
    e2e::ProgramSession program(ZZ_PROGRAM_PATH, screen);
    program.StartProgram();
    if (!program.WaitForSplash() || !program.StartTitle()) {
      run.SkipWithError("the program did not show the card");
      return;
    }
    run.counters["card_kib"] = ResidentKib(program.program().pid());
    program.keys().Tap("Escape");
    program.program().WaitForEnd(std::chrono::seconds(5));

    e2e::ProgramSession bare(ZZ_MINIMAL_WINDOW_PATH, screen);
    bare.StartProgram();
    if (!bare.WaitForScreen([](const e2e::ScreenImage& seen) { return seen.At(0, 0) == e2e::kBlue; },
                            e2e::kStartDeadline)) {
      run.SkipWithError("the bare window did not show");
      return;
    }
    run.counters["bare_window_kib"] = ResidentKib(bare.program().pid());
  }
}

void Register() {
  for (const Screen screen : {kFullHd, kUltraHd}) {
    for (const Renderer& renderer : kRenderers) {
      for (const bool card : {false, true}) {
        // OpenGL's frame standing still too: it draws every frame in full.
        for (const bool still : {false, true}) {
          if (still && &renderer != &kOpenGl) continue;
          benchmark::RegisterBenchmark(Name(screen, renderer, card, still).c_str(), WindowFrame, screen,
                                       renderer, card, still)
              ->Iterations(screen.width > 2000 ? 60 : 180)
              ->MeasureProcessCPUTime()
              ->UseRealTime()
              ->Unit(benchmark::kMillisecond);
        }
      }
    }
  }
  benchmark::RegisterBenchmark("PacedEmptyPasses", PacedEmptyPasses)
      ->Iterations(600)
      ->MeasureProcessCPUTime()
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ProgramCpu", ProgramCpu)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ProgramMemory", ProgramMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ProgramCpuOnWayland", ProgramCpuOnWayland)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("WindowsProgramUnderWine", WindowsProgramUnderWine)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace zz::bench

int main(int argc, char** argv) {
  zz::bench::Register();
  return zz::bench::RunBenchmarks(argc, argv);
}
