// A card with its key against the same card without, on Xorg's dummy driver with two outputs of
// 1024x768 side by side, the card on the first and its key on the second (Xvfb has a single RandR
// output, and SDL finds monitors through RandR's outputs, so it cannot have two): the frames a
// second the presenting rule keeps on the real clock when every frame is drawn anew on both
// outputs; the real program's CPU with its card standing still and during a typing storm; and
// key to screen on both outputs, read from outside in one request over both monitors, as a mixer
// gets them.
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/program_cpu.h"
#include "display/card_display.h"
#include "display/pacing/clock.h"
#include "e2e/harness/key_desktop.h"
#include "e2e/harness/program_session.h"
#include "e2e/harness/title_screens.h"
#include "screen/frame.h"
#include "title/title_state.h"

namespace zz::bench {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr e2e::KeyDesktop kOutputs = e2e::kFillAndKey;
constexpr e2e::XServerOptions kServer{.kind = e2e::XServerKind::dummyXorg,
                                      .width = kOutputs.outputs * e2e::kOutputWidth,
                                      .height = e2e::kOutputHeight};
constexpr e2e::Rect kFill = e2e::OutputPlace(kOutputs.fill);
constexpr e2e::Rect kKey = e2e::OutputPlace(kOutputs.key);

// With the key on its own monitor, or without a key.
enum class Key { without, with };

const char* Name(Key key) {
  return key == Key::with ? "with_key" : "without_key";
}

e2e::Environment ProgramEnvironment(Key key) {
  std::optional<std::string> keyMonitor;
  if (key == Key::with) keyMonitor = std::to_string(kOutputs.key);
  return {{"ZIZEZED_DISPLAY", std::to_string(kOutputs.fill)}, {"ZIZEZED_KEY_DISPLAY", keyMonitor}};
}

// The card's display opened in this process as the program opens it, on a dummy server of its own
// with both outputs placed, paced by the system clock.
class KeyedScene {
 public:
  explicit KeyedScene(Key key) : server_(kServer) {
    e2e::PlaceOutputs(server_.display(), kOutputs.outputs);
    setenv("DISPLAY", server_.display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    for (const auto& [name, value] : ProgramEnvironment(key)) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    display_ = OpenCardOnDesktop(clock_, keyboard_);
    if (display_ == nullptr) return;
    helpFont_ = display_->LoadFont(state_.fontFaces[0], state_.fontSizes[1]);
  }
  ~KeyedScene() {
    helpFont_.reset();
    display_.reset();  // the platform stops with it
    unsetenv("ZIZEZED_DISPLAY");
    unsetenv("ZIZEZED_KEY_DISPLAY");
  }

  bool ready() const { return display_ != nullptr; }
  // The frame-th frame: the background black and blue by turns and the name five pixels to the
  // right every other frame, so that every frame changes both the fill and the key.
  void Compose(int32_t frame) {
    state_.backgroundIndex = ChangingBackground(frame);
    state_.layerX[0] = 20 + 5 * (frame % 2);
    ComposeFrame(state_, *display_, helpFont_);
  }

 private:
  e2e::XServer server_;
  KeyboardLayer keyboard_;
  SystemClock clock_;
  TitleState state_ = InitialCard();
  std::unique_ptr<CardDisplay> display_;
  std::shared_ptr<SizedFont> helpFont_;
};

void KeyPacing(benchmark::State& run, Key key) {
  std::unique_ptr<KeyedScene> scene;
  try {
    scene = std::make_unique<KeyedScene>(key);
  } catch (const e2e::XServerUnavailable&) {
    run.SkipWithError("this machine cannot run Xorg's dummy driver");
    return;
  }
  if (!scene->ready()) {
    run.SkipWithError("no display");
    return;
  }
  int32_t frame = 0;
  for (; frame < 60; ++frame) scene->Compose(frame);  // glyph images made, the pacing settled
  const auto start = std::chrono::steady_clock::now();
  const int32_t first = frame;
  for (auto _ : run) scene->Compose(frame++);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  run.counters["frames_per_second"] = (frame - first) / wall.count();
}

// The real program on a dummy server of its own, its card up on the fill's monitor.
class ProgramOnTwoOutputs {
 public:
  explicit ProgramOnTwoOutputs(Key key)
      : session_(ZZ_PROGRAM_PATH, {.server = kServer, .program = {.environment = ProgramEnvironment(key)}}) {
    e2e::PlaceOutputs(session_.server().display(), kOutputs.outputs);
    session_.StartProgram();
    const auto onFill = [](const e2e::ScreenImage& s) {
      return s.Count(e2e::kWhite, {kFill.left, e2e::kLayer0Top, kFill.right, e2e::kLayer1Top}) > 0 &&
             s.Count(e2e::kLightBlue, {kFill.left, e2e::kLayer1Top, kFill.right, e2e::kCardBottom}) > 0;
    };
    if (!session_.WaitForSplash([](const e2e::ScreenImage& s) { return e2e::SplashShown(s); })) return;
    session_.keys().Tap("space");
    ready_ = session_.WaitForScreen(onFill, e2e::kStartDeadline).has_value();
  }
  ~ProgramOnTwoOutputs() {
    if (!session_.program().Running()) return;
    session_.keys().Tap("Escape");
    session_.program().WaitForEnd(std::chrono::seconds(5));
  }

  bool ready() const { return ready_; }
  e2e::ProgramSession& session() { return session_; }
  pid_t pid() { return session_.program().pid(); }

 private:
  e2e::ProgramSession session_;
  bool ready_ = false;
};

// Typing, deleting, moving and resizing as fast as the keys go, on a keyboard of its own.
class TypingStorm {
 public:
  explicit TypingStorm(const std::string& display)
      : typist_([this, display] {
          e2e::XClient keys(display);
          while (!over_) {
            keys.Type("Ab");
            keys.Tap("Right");
            keys.Chord({"Control_L"}, "s");
            keys.Tap("BackSpace");
            keys.Tap("Left");
            keys.Tap("BackSpace");
          }
        }) {}
  ~TypingStorm() {
    over_ = true;
    typist_.join();
  }

 private:
  std::atomic<bool> over_ = false;
  std::thread typist_;
};

void KeyProgramCpu(benchmark::State& run, Key key) {
  for (auto _ : run) {
    try {
      ProgramOnTwoOutputs program(key);
      if (!program.ready()) {
        run.SkipWithError("the program did not show its card");
        return;
      }
      run.counters["card_percent"] = PercentOfOneCore(program.pid(), std::chrono::seconds(10));
      TypingStorm storm(program.session().server().display());
      run.counters["storm_percent"] = PercentOfOneCore(program.pid(), std::chrono::seconds(10));
    } catch (const e2e::XServerUnavailable&) {
      run.SkipWithError("this machine cannot run Xorg's dummy driver");
      return;
    }
  }
}

constexpr int kKeyPresses = 60;

double Worst(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// A character typed and taken away by turns; from each press, the rows of the name over both
// monitors read in one request until the fill and (with the key) the key have changed. Reading
// starts once the press is sent, after the harness's gap between key changes (8 ms).
void KeyToScreenOnBothOutputs(benchmark::State& run, Key key) {
  std::vector<double> fill, keyed, apart;
  for (auto _ : run) {
    try {
      ProgramOnTwoOutputs program(key);
      if (!program.ready()) {
        run.SkipWithError("the program did not show its card");
        return;
      }
      e2e::XClient& keys = program.session().keys();
      const e2e::Rect rows{0, 490, kKey.right, 590};
      const e2e::Rect fillRows{kFill.left, 0, kFill.right, rows.height()};
      const e2e::Rect keyRows{kKey.left, 0, kKey.right, rows.height()};
      for (int press = 0; press < kKeyPresses; ++press) {
        const e2e::ScreenImage before = keys.Capture(rows);
        const auto sent = std::chrono::steady_clock::now();
        keys.Tap(press % 2 == 0 ? "x" : "BackSpace");
        std::optional<double> fillShown, keyShown;
        e2e::WaitUntil(
            [&] {
              const e2e::ScreenImage now = keys.Capture(rows);
              const double at = Milliseconds(std::chrono::steady_clock::now() - sent).count();
              if (!fillShown && !(now.Part(fillRows) == before.Part(fillRows))) fillShown = at;
              if (!keyShown && !(now.Part(keyRows) == before.Part(keyRows))) keyShown = at;
              return fillShown && (key == Key::without || keyShown);
            },
            std::chrono::seconds(2));
        if (fillShown) fill.push_back(*fillShown);
        if (keyShown) keyed.push_back(*keyShown);
        if (fillShown && keyShown) apart.push_back(std::abs(*keyShown - *fillShown));
      }
    } catch (const e2e::XServerUnavailable&) {
      run.SkipWithError("this machine cannot run Xorg's dummy driver");
      return;
    }
  }
  run.counters["events"] = static_cast<double>(fill.size());
  run.counters["fill_median_ms"] = Median(fill);
  run.counters["fill_worst_ms"] = Worst(fill);
  if (key == Key::with) {
    run.counters["key_events"] = static_cast<double>(keyed.size());
    run.counters["key_median_ms"] = Median(keyed);
    run.counters["key_worst_ms"] = Worst(keyed);
    // Both seen in the same read is 0: a counter only where some press showed on both.
    if (!apart.empty()) run.counters["apart_worst_ms"] = Worst(apart);
  }
}

}  // namespace
}  // namespace zz::bench

int main(int argc, char** argv) {
  using namespace zz::bench;
  for (const Key key : {Key::without, Key::with}) {
    const std::string name = Name(key);
    benchmark::RegisterBenchmark(("KeyPacing/" + name).c_str(), KeyPacing, key)
        ->Iterations(600)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("KeyProgramCpu/" + name).c_str(), KeyProgramCpu, key)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("KeyToScreenOnBothOutputs/" + name).c_str(), KeyToScreenOnBothOutputs, key)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return RunBenchmarks(argc, argv);
}
