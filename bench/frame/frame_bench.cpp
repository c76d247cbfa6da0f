// One headless frame with 1,000 objects, each with one updating behaviour: time per behaviour call and heap
// allocations per frame in steady state (counted by the operator new of alloc_counter.cpp).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"

namespace {

class Spinner : public Engine::MonoBehaviour {
public:
  float angle = 0.0f;
  void Update() override { angle += Engine::Time::deltaTime(); }
};

void BM_FrameWithUpdatingBehaviours(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine::HeadlessDriver driver;
  for (int i = 0; i < count; ++i) Engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
  driver.Step(3);  // starts run and the idle slots drop out
  long long before = AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    driver.Step(1);
    ++frames;
  }
  long long allocated = AllocationCount() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
  state.counters["ns_per_call"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
      benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_FrameWithUpdatingBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 1,000 behaviours that override no slot: the frame should cost almost nothing beyond the loop itself.
void BM_FrameWithIdleBehaviours(benchmark::State& state) {
  Engine::HeadlessDriver driver;
  for (int i = 0; i < 1000; ++i) Engine::GameObject::Create("Idle")->AddComponent<Engine::MonoBehaviour>();
  driver.Step(3);
  for (auto _ : state) driver.Step(1);
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
