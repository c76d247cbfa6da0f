// Scheduler passes with many live tweens: time per frame, and heap allocations per frame in the steady state
// (the "allocs_per_frame" counter must read 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "framework/tween/core/tween_core.h"
#include "platform/engine/headless_driver.h"

namespace {

using namespace Zelvane::Tween;

// A tween that never ends and moves one float in unscaled time.
class EndlessTween : public Tween {
public:
  explicit EndlessTween(float* value) : value_(value) {}
  void OnTweenStart(bool) override {}
  void OnTweenUpdate() override {
    if (ValidateDelay()) return;
    *value_ += RuntimeUtilities::GetUnitedDeltaTime(TimeMode()) * TweenManager::TimeScale() * TimeScale();
  }
  void OnTweenKill() override {}
  void OnTweenComplete() override {}
  void OnTweenReset(bool, ResetMode) override {}
  void OnTweenStartLoop(ResetMode) override {}
  void OnTimeDelayChange(float) override {}
  void OnEaseDelegateChange(const EaseDelegate&) override {}
  void OnTimeScaleChange(float) override {}
  void OnTimeModeChange(::Zelvane::TimeMode) override {}
  float OnGetDuration() override { return 1.0F; }
  float OnGetElapsed() override { return 0.0F; }
  int OnGetTweensCount() override { return 1; }
  int OnGetPlayingTweensCount() override { return IsPlaying() ? 1 : 0; }

private:
  float* value_;
};

void BM_UpdatePass(benchmark::State& state) {
  Engine::HeadlessDriver driver;
  RuntimeUtilities::Initialize();
  driver.Step(1, 0.01);
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  std::vector<std::shared_ptr<EndlessTween>> tweens;
  for (float& value : values) {
    tweens.push_back(std::make_shared<EndlessTween>(&value));
    tweens.back()->Play();
  }
  driver.Step(2, 0.01);  // merge the queue and settle the lists' capacity
  long long mostAllocations = 0;
  long frames = 0;
  for (auto _ : state) {
    const long long before = AllocationCount();
    TweenManager::Instance()->UpdateTweens_Update();
    mostAllocations = std::max(mostAllocations, AllocationCount() - before);
    frames += 1;
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["allocs_per_frame"] = static_cast<double>(mostAllocations);
  state.SetItemsProcessed(frames * state.range(0));
}
BENCHMARK(BM_UpdatePass)->Arg(1000)->Arg(10000);

// Churn: every frame one tween in ten ends and is replaced, so removal runs each pass.
void BM_ChurnPass(benchmark::State& state) {
  Engine::HeadlessDriver driver;
  RuntimeUtilities::Initialize();
  driver.Step(1, 0.01);
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  std::vector<float> values(count);
  std::vector<std::shared_ptr<EndlessTween>> tweens;
  for (float& value : values) {
    tweens.push_back(std::make_shared<EndlessTween>(&value));
    tweens.back()->Play();
  }
  std::size_t next = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < count / 10; ++i) {
      tweens[next]->Pause();
      tweens[(next + count / 2) % count]->Play();
      next = (next + 1) % count;
    }
    TweenManager::Instance()->UpdateTweens_Update();
  }
  state.SetItemsProcessed(static_cast<long>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ChurnPass)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
