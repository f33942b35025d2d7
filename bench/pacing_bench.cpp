// The presenting rule on the real clock: how exactly timer pacing keeps 60 presents a second, and
// how long a key takes from entering the keyboard layer to the present that shows it, with the
// card in its faces and with a face file that is a large file of something else.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "display/offscreen_card.h"
#include "screen/program_main.h"
#include "support/scratch_dir.h"
#include "title/command_keys.h"

namespace zz::bench {
namespace {

using Instant = std::chrono::steady_clock::time_point;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kPresents = 600;
// 600 presents of an empty 1080p frame under timer pacing: their total against 10 s, and the
// intervals between them rounded to whole milliseconds.
void TimerPacing(benchmark::State& run) {
  SystemClock clock;
  std::vector<double> intervals;
  double totalMs = 0;
  for (auto _ : run) {
    const auto display = OffscreenCard::Open(1920, 1080, clock);
    display->Present();  // the first target counts from the opening
    Instant last = std::chrono::steady_clock::now();
    const Instant start = last;
    for (int i = 0; i < kPresents; ++i) {
      display->StartFrame();
      display->Present();
      const Instant now = std::chrono::steady_clock::now();
      intervals.push_back(Milliseconds(now - last).count());
      last = now;
    }
    totalMs = Milliseconds(last - start).count();
  }
  const auto count = [&](double low, double high) {
    return static_cast<double>(
        std::count_if(intervals.begin(), intervals.end(), [&](double ms) { return ms >= low && ms < high; }));
  };
  run.counters["total_ms"] = totalMs;
  run.counters["n16"] = count(15.5, 16.5);
  run.counters["n17"] = count(16.5, 17.5);
  run.counters["other"] = static_cast<double>(intervals.size()) - count(15.5, 17.5);
  run.counters["n15"] = count(14.5, 15.5);
  run.counters["n18"] = count(17.5, 18.5);
}

// Typed characters that enter the keyboard layer in the query of every other pass, each stamped
// with the moment it entered.
class TimedKeys final : public EventSource {
 public:
  void TakePending(KeyboardLayer& layer) override {
    if (!armed_) return;
    armed_ = false;
    entered_ = std::chrono::steady_clock::now();
    layer.Emit(KeyEvent(kKeyDown, 'A', 0));
    layer.Emit(KeyEvent(kTypedCharacter, 0, 0, 'a'));
    layer.Emit(KeyEvent(kKeyUp, 'A', 0));
  }
  void WaitForInput(uint32_t /*timeoutMs*/) override {}

  void Arm() { armed_ = true; }
  Instant entered() const { return entered_; }

 private:
  bool armed_ = false;
  Instant entered_;
};

// 60 MB of bytes that are no face, in place of the face file of layer 1 (and the help overlay):
// every frame asks for that face at its size.
class BrokenFace {
 public:
  static constexpr std::size_t kBytes = 60u << 20;

  BrokenFace() {
    std::mt19937 noise(20);
    std::string chunk(1u << 20, '\0');
    std::ofstream file(path(), std::ios::binary);
    for (std::size_t written = 0; written < kBytes; written += chunk.size()) {
      for (char& byte : chunk) byte = static_cast<char>(noise());
      file << chunk;
    }
  }
  std::string path() const { return (folder_.path() / "arial.ttf").string(); }

 private:
  test::ScratchDir folder_;
};

enum class Faces { kFound, kOneBroken };

// The card's passes on the system clock for four seconds, a key entering the keyboard layer in
// every other one; CPU over them against their wall time. The display is opened and the help
// font loaded before (with one broken face, the one read of that file: reported on its own).
void KeyToScreen(benchmark::State& run, Faces faces) {
  KeyboardLayer keyboard;
  SystemClock clock;
  TimedKeys keys;
  std::vector<double> latencies;
  const std::unique_ptr<BrokenFace> broken =
      faces == Faces::kOneBroken ? std::make_unique<BrokenFace>() : nullptr;
  const auto display = OffscreenCard::Open(1920, 1080, clock);
  display->SetAlphaBlending();
  keyboard.SetEventSource(&keys);
  keyboard.AddRecorder();
  TitleState state = InitialCard();
  if (broken) state.fontFaces[static_cast<std::size_t>(state.layerFaceIndex[1])] = broken->path();
  const Instant loading = std::chrono::steady_clock::now();
  const auto helpFont = display->LoadFont(state.fontFaces[0], state.fontSizes[1]);
  run.counters["first_load_ms"] = Milliseconds(std::chrono::steady_clock::now() - loading).count();
  keyboard.AddHandler(&CommandKeyHook, &state, 0);
  for (auto _ : run) {
    for (int pass = 0; pass < 2 * 120; ++pass) {
      if (pass % 2 == 1) keys.Arm();
      const std::size_t before = state.layerText[0].size();
      RunPass(state, *display, keyboard, helpFont);  // presents
      if (state.layerText[0].size() != before)
        latencies.push_back(Milliseconds(std::chrono::steady_clock::now() - keys.entered()).count());
    }
  }
  keyboard.SetEventSource(nullptr);
  std::sort(latencies.begin(), latencies.end());
  run.counters["events"] = static_cast<double>(latencies.size());
  run.counters["median_ms"] = latencies.empty() ? 0 : latencies[latencies.size() / 2];
  run.counters["worst_ms"] = latencies.empty() ? 0 : latencies.back();
}

}  // namespace
}  // namespace zz::bench

int main(int argc, char** argv) {
  using namespace zz::bench;
  benchmark::RegisterBenchmark("TimerPacing", TimerPacing)->Iterations(1)->Unit(benchmark::kMillisecond);
  for (const auto& [name, faces] : {std::pair{"KeyToScreen", Faces::kFound},
                                    std::pair{"KeyToScreenOverABrokenFace", Faces::kOneBroken}}) {
    benchmark::RegisterBenchmark(name, KeyToScreen, faces)
        ->Iterations(1)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
  return RunBenchmarks(argc, argv);
}
