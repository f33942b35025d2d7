/*
 * Helpers shared by the benchmarks: a clock read from std::chrono::steady_clock, the median of
 * readings, the initial title card, alternating backgrounds and empty frames, opening the card's
 * display on the desktop, and the run of the chosen benchmarks.
 */
#include "bench/bench_support.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "display/faces.h"
#include "display/platform.h"

namespace zz::bench {

uint32_t FreeRunningClock::Milliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // After sorting, index size/2 is the upper middle: {4, 1, 3, 2} sorts to {1, 2, 3, 4} and gives
  // 3.
  return values[values.size() / 2];
}

TitleState InitialCard() {
  std::array<std::string, 6> faces;
  // Resolves the first six entries of kFontFacePaths, one per face slot.
  for (std::size_t i = 0; i < faces.size(); ++i) faces[i] = ResolveFontFace(kFontFacePaths[i]);
  TitleState state;
  SetUpTitleState(state, faces);
  return state;
}

int32_t ChangingBackground(int32_t frame) {
  // Even frames give entry 0, odd frames entry 3: frames 0, 1, 2 give 0, 3, 0.
  return (frame % 2) * 3;
}

void PresentEmptyFrame(CardDisplay& display, const TitleState& state, int32_t background) {
  const Rgb ground = PaletteColour(state.backgroundPalette, background);
  display.SetClearColour(ground.red, ground.green, ground.blue);
  display.StartFrame();
  display.Present();
}

int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Stops with status 1 before any benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

std::unique_ptr<CardDisplay> OpenCardOnDesktop(Clock& clock, KeyboardLayer& keyboard) {
  auto platform = Platform::Start(clock);
  if (!platform) return nullptr;
  auto opened = (*platform)->OpenDisplay({}, keyboard);
  // Either failure returns null, so callers must check before use.
  if (!opened) return nullptr;
  (*opened)->SetAlphaBlending();
  return std::move(*opened);
}

}  // namespace zz::bench
