// Frame cost on the software renderer drawing into memory: the initial card against its floor
// (clear and present), fonts opened every frame against kept fonts, first use of a face, size or
// character, and a layer a million characters long.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "display/offscreen_card.h"
#include "screen/frame.h"

namespace zz::bench {
namespace {

// The faces of the card: this system's files, or none to be found, so that every line is drawn
// in the built-in font.
enum class Faces { kFound, kMissing };

// An offscreen display set up as the program sets up its window, with the initial card.
struct Scene {
  explicit Scene(Screen screen, Faces faces = Faces::kFound)
      : display(OffscreenCard::Open(screen.width, screen.height, clock)) {
    if (faces == Faces::kMissing) {
      for (std::string& face : state.fontFaces) face = "/nonexistent" + face;
    }
    display->SetAlphaBlending();
    helpFont = display->LoadFont(state.fontFaces[0], state.fontSizes[1]);
  }
  void Compose() { ComposeFrame(state, *display, helpFont); }

  FreeRunningClock clock;
  TitleState state = InitialCard();
  std::unique_ptr<OffscreenCard> display;
  std::shared_ptr<SizedFont> helpFont;
};

// Wall time of one frame: a first use is a single frame, too short for the benchmark's own timing.
double ComposeMilliseconds(Scene& scene) {
  const auto start = std::chrono::steady_clock::now();
  scene.Compose();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The frame composed on a fresh 4K scene once `prepare` has set it up; making and dropping the
// scene are not timed.
template <typename Prepare>
double FirstFrameMilliseconds(benchmark::State& run, Prepare prepare) {
  run.PauseTiming();
  auto scene = std::make_unique<Scene>(kUltraHd);
  prepare(*scene);
  run.ResumeTiming();
  const double milliseconds = ComposeMilliseconds(*scene);
  run.PauseTiming();
  scene.reset();
  run.ResumeTiming();
  return milliseconds;
}

// How a frame is asked for: the same picture again (the card standing still, as it does most of
// the time: the display finds the surface holding it already), or on a clear of another colour
// than the frame before (black and blue taking turns), which the display must draw in full.
enum class Frames { kStill, kDrawn };

// The background of the frame: the card's own, or black and blue taking turns.
int32_t Background(Frames frames, int32_t frame) {
  return frames == Frames::kStill ? 0 : ChangingBackground(frame);
}

void Floor(benchmark::State& run, Screen screen, Frames frames) {
  Scene scene(screen);
  int32_t frame = 0;
  for (auto _ : run) PresentEmptyFrame(*scene.display, scene.state, Background(frames, frame++));
}

void Card(benchmark::State& run, Screen screen, Frames frames, Faces faces) {
  Scene scene(screen, faces);
  int32_t frame = 0;
  for (auto _ : run) {
    scene.state.backgroundIndex = Background(frames, frame++);
    scene.Compose();
  }
}

// The same face file under another spelling of its path each time: the display keeps fonts by
// path, so every frame opens, sizes and renders both layer fonts anew, and the kept ones it
// pushes out are released.
std::string Respelled(const std::string& path, int spelling) {
  const std::filesystem::path file(path);
  std::string dots;
  for (int i = 0; i < spelling; ++i) dots += "./";
  return (file.parent_path() / dots).string() + file.filename().string();
}

void FontsEveryFrame(benchmark::State& run) {
  Scene scene(kFullHd);
  const TitleState initial = scene.state;
  int frame = 0;
  for (auto _ : run) {
    // Twice the display's capacity of kept fonts, so a spelling is always gone when it returns.
    const int spelling = 1 + frame++ % 128;
    for (std::size_t layer = 0; layer < 2; ++layer) {
      const auto face = static_cast<std::size_t>(initial.layerFaceIndex[layer]);
      scene.state.fontFaces[face] =
          Respelled(initial.fontFaces[face], spelling * 2 + static_cast<int>(layer));
    }
    scene.state.backgroundIndex = Background(Frames::kDrawn, frame);
    scene.Compose();
  }
}

// The frame that first uses a face at a size: a fresh display has no font kept, so the frame
// opens the face and makes every glyph of the line. Reported as the worst over all faces.
void FirstUseOfFaceAndSize(benchmark::State& run, int32_t sizeIndex) {
  double worstMs = 0;
  for (auto _ : run) {
    for (int32_t face = 0; face < 6; ++face) {
      worstMs = std::max(worstMs, FirstFrameMilliseconds(run, [&](Scene& scene) {
                           scene.state.layerFaceIndex[0] = face;
                           scene.state.layerSizeIndex[0] = sizeIndex;
                         }));
    }
  }
  run.counters["worst_ms"] = worstMs;
}

// A character the kept font has not drawn before, at the largest size: one glyph made.
void FirstUseOfCharacter(benchmark::State& run) {
  double worstMs = 0;
  for (auto _ : run) {
    worstMs = std::max(worstMs, FirstFrameMilliseconds(run, [](Scene& scene) {
                         scene.state.layerSizeIndex[0] = 6;
                         scene.Compose();
                         scene.state.layerText[0] += u'\u00c4';
                       }));
  }
  run.counters["worst_ms"] = worstMs;
}

void LongLayer(benchmark::State& run, std::size_t characters, Frames frames) {
  Scene scene(kFullHd);
  const std::u16string name = u"Vorname Name";
  std::u16string text;
  text.reserve(characters);
  while (text.size() < characters) text += name.substr(0, std::min(name.size(), characters - text.size()));
  scene.state.layerText[0] = text;
  int32_t frame = 0;
  for (auto _ : run) {
    scene.state.backgroundIndex = Background(frames, frame++);
    scene.Compose();
  }
}

// The machines here are shared: a ratio is taken between the medians of several repetitions.
void Repeated(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
}

const char* FramesName(Frames frames) {
  return frames == Frames::kStill ? "still" : "drawn";
}

void Register() {
  for (const Screen screen : {kFullHd, kUltraHd}) {
    for (const Frames frames : {Frames::kStill, Frames::kDrawn}) {
      const std::string suffix = std::string("/") + screen.name + "/" + FramesName(frames);
      Repeated(benchmark::RegisterBenchmark(("Floor" + suffix).c_str(), Floor, screen, frames));
      Repeated(benchmark::RegisterBenchmark(("Card" + suffix).c_str(), Card, screen, frames, Faces::kFound));
    }
  }
  for (const Frames frames : {Frames::kStill, Frames::kDrawn}) {
    const std::string name = std::string("BuiltinFontCard/1080p/") + FramesName(frames);
    Repeated(benchmark::RegisterBenchmark(name.c_str(), Card, kFullHd, frames, Faces::kMissing));
  }
  // Both drawn every frame: new fonts make a frame that must be drawn, whatever it shows.
  Repeated(benchmark::RegisterBenchmark("Fonts/kept", Card, kFullHd, Frames::kDrawn, Faces::kFound));
  Repeated(benchmark::RegisterBenchmark("Fonts/every_frame", FontsEveryFrame));
  for (int32_t size = 0; size < 7; ++size) {
    benchmark::RegisterBenchmark(("FirstUse/size_index_" + std::to_string(size)).c_str(),
                                 FirstUseOfFaceAndSize, size)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  benchmark::RegisterBenchmark("FirstUse/new_character_82px", FirstUseOfCharacter)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  // 400 characters are far more than reach the right edge: the same glyphs on screen as the
  // million.
  for (const std::size_t characters : {std::size_t{12}, std::size_t{1000000}, std::size_t{400}}) {
    for (const Frames frames : {Frames::kStill, Frames::kDrawn}) {
      const std::string name = "LongLayer/" + std::to_string(characters) + "/" + FramesName(frames);
      Repeated(benchmark::RegisterBenchmark(name.c_str(), LongLayer, characters, frames));
    }
  }
}

}  // namespace
}  // namespace zz::bench

int main(int argc, char** argv) {
  zz::bench::Register();
  return zz::bench::RunBenchmarks(argc, argv);
}
