// The level checker's mean frame cost on level 1 along its stored solution: every frame from the first touch to
// the win, with all game logic and both physics worlds, headless. Goal: under 200 microseconds per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "game/gameplay/levelcheck/level_check.h"

static void BM_LevelOneSolutionFrame(benchmark::State& state) {
  const auto line = LevelCheck::ReadLineFile(LevelCheck::SolutionFile(ZELVANE_SOLUTIONS_DIR, 1));
  if (!line) {
    state.SkipWithError("no solution line for level 1");
    return;
  }
  LevelCheck::Options options;
  options.assetsRoot = ZELVANE_ASSETS_DIR;
  double totalMicroseconds = 0.0;
  int totalFrames = 0;
  for (auto _ : state) {
    const LevelCheck::Result result = LevelCheck::Play(1, *line, options);
    if (result.outcome != LevelCheck::Outcome::Win) {
      state.SkipWithError(LevelCheck::Describe(result).c_str());
      return;
    }
    totalMicroseconds += result.meanFrameMicroseconds * result.frames;
    totalFrames += result.frames;
  }
  state.counters["us_per_frame"] = totalFrames > 0 ? totalMicroseconds / totalFrames : 0.0;
  state.counters["frames"] = static_cast<double>(totalFrames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelOneSolutionFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
