// The tweening package's per-frame cost: 10,000 running tweens advanced one frame, beside the same number of
// float tweens with an update callback in a header-only tweening library as the reference. Reports nanoseconds
// per tween and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/anim/tween/tweening.h"
#include "platform/engine/engine.h"

namespace {

// Each benchmark creates kTweens tweens far too long to finish, runs one pass to get them started,
// and only then reads the allocation counter. The timed loop therefore sees the steady state, and
// Report turns its totals into figures per tween and per frame. The two Tweening benchmarks share
// global tween state, so they reset it before they build and after they report.
constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

void Report(benchmark::State& state, long long allocationsBefore) {
  const double frames = static_cast<double>(state.iterations());
  // Rate plus invert yields elapsed seconds divided by tweens advanced: 100 iterations taking 0.01
  // s advance 1,000,000 tweens, so the value is 1e-8 s, or 10 ns.
  state.counters["ns_per_tween"] =
      benchmark::Counter(frames * kTweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - allocationsBefore) / frames;
}

void BM_ReferenceFloatTweens(benchmark::State& state) {
  std::vector<float> sink(kTweens);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    auto t = tweeny::from(0.0f).to(1.0f).during(1000000000);
    t.onStep([&sink, i](float v) {
      sink[i] = v;
      // Returning true would make the library drop the callback after its first step.
      return false;
    });
    tweens.push_back(std::move(t));
  }
  for (auto& t : tweens) t.step(16);  // warm
  const long long before = AllocationCount();
  for (auto _ : state) {
    for (auto& t : tweens) t.step(16);
    benchmark::DoNotOptimize(sink.data());
  }
  Report(state, before);
}
BENCHMARK(BM_ReferenceFloatTweens)->Unit(benchmark::kMicrosecond);

void BM_ValueTweens(benchmark::State& state) {
  Engine::FrameLoop::ResetAll();
  Tweening::Reset();
  std::vector<float> sink(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    Tweening::To<float>([&sink, i] { return sink[i]; }, [&sink, i](float v) { sink[i] = v; }, 1.0f, 1.0e9f)
        .SetEase(Tweening::Ease::Linear);
  }
  Tweening::Update(kFrame, kFrame);  // starts them
  const long long before = AllocationCount();
  for (auto _ : state) {
    Tweening::Update(kFrame, kFrame);
    benchmark::DoNotOptimize(sink.data());
  }
  Report(state, before);
  // The callbacks hold references to the local sink, so no tween may be updated once this function
  // has returned.
  Tweening::Reset();
}
BENCHMARK(BM_ValueTweens)->Unit(benchmark::kMicrosecond);

void BM_TransformMoves(benchmark::State& state) {
  Engine::FrameLoop::ResetAll();
  Tweening::Reset();
  for (int i = 0; i < kTweens; ++i) {
    Engine::GameObject* object = Engine::GameObject::Create("Mover");
    Tweening::Move(object->transform(), Engine::Vector3{10.0f, 5.0f, 0.0f}, 1.0e9f);
  }
  Tweening::Update(kFrame, kFrame);
  const long long before = AllocationCount();
  for (auto _ : state) Tweening::Update(kFrame, kFrame);
  Report(state, before);
  // The tweens go first, while the transforms they move still exist.
  Tweening::Reset();
  Engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_TransformMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
