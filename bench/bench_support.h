// What the benchmarks share: a clock that never sleeps, the screen sizes, the initial title card
// and the frames drawn anew.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "display/card_display.h"
#include "display/keyboard/keyboard_layer.h"
#include "display/pacing/clock.h"
#include "title/title_state.h"

namespace zz::bench {

// The real millisecond reading, but sleeping returns at once: the presenting rule paces nothing,
// so a benchmark measures the frame's own cost.
class FreeRunningClock final : public Clock {
 public:
  uint32_t Milliseconds() override;
  void Sleep(uint32_t /*milliseconds*/) override {}
};

// The two screen sizes the frame figures are measured at.
struct Screen {
  int32_t width;
  int32_t height;
  const char* name;
};
constexpr Screen kFullHd{1920, 1080, "1080p"};
constexpr Screen kUltraHd{3840, 2160, "4K"};

// The card's display on the desktop of DISPLAY, opened as the program opens it, alpha blending on;
// null when the platform or the display cannot be had. The platform stops with the display.
std::unique_ptr<CardDisplay> OpenCardOnDesktop(Clock& clock, KeyboardLayer& keyboard);

// The title state as the main loop's first pass sees it, with this system's face files.
TitleState InitialCard();

// The background (palette entry) of the frame-th frame drawn anew: black and blue by turns, so
// that no frame is the one the surface holds.
int32_t ChangingBackground(int32_t frame);
// Clears to the state's background of that entry and presents, with nothing drawn.
void PresentEmptyFrame(CardDisplay& display, const TitleState& state, int32_t background);

// The middle of the readings (the upper one of an even count), 0 when there are none.
double Median(std::vector<double> values);

// Runs the benchmarks chosen on the command line (all by default) and gives the exit status.
// `make bench` writes each program's results with --benchmark_out and summarises them.
int RunBenchmarks(int argc, char** argv);

}  // namespace zz::bench
