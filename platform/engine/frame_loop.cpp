// FrameLoop::RunFrame owns the order of a frame; everything else here serves it.
#include "platform/engine/frame_loop.h"

#include <algorithm>

#include "platform/engine/input.h"
#include "platform/engine/internal/time_state.h"
#include "platform/engine/internal/world.h"
#include "platform/log/debug.h"
#include "platform/system/exceptions.h"

namespace Engine {

namespace {

using Detail::BehaviourList;
using Detail::World;

// Numerical slack so a frame of exactly n fixed steps runs n steps despite rounding.
constexpr double kStepSlack = 1e-9;

// Hooks are walked by index up to a count taken first, because a hook may add to the vector and
// make it reallocate. The entry pointer survives that, since each entry sits in its own
// unique_ptr. A hook that throws is logged by Guard and the next one still runs.
void RunHooks(FramePhase phase) {
  World& w = Detail::TheWorld();
  int p = static_cast<int>(phase);
  auto& hooks = w.hooks[p];
  if (hooks.empty()) return;
  ++w.hookDispatchDepth[p];
  std::size_t count = hooks.size();  // hooks added now run next time
  for (std::size_t i = 0; i < count; ++i) {
    Detail::HookEntry* entry = hooks[i].get();
    if (entry->removed) continue;
    FrameLoop::Guard([entry] { entry->hook(); });
  }
  // Only the outermost pass of a phase erases removed entries. Erasing in a nested pass would
  // shift the indexes the outer pass is still walking.
  if (--w.hookDispatchDepth[p] == 0 && w.hookHoles[p]) {
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const auto& e) { return e->removed; }), hooks.end());
    w.hookHoles[p] = false;
  }
}

// Calls one slot method on the behaviours subscribed to it. The call through the member pointer is
// virtual: an override runs if there is one, otherwise the MonoBehaviour base body runs and
// unsubscribes the behaviour from the slot.
template <void (MonoBehaviour::*Slot)()>
void DispatchSlot(UpdateSlot slot) {
  BehaviourList& list = Detail::TheWorld().lists[static_cast<int>(slot)];
  list.CompactIfIdle();
  ++list.dispatchDepth;
  std::size_t count = list.items.size();  // behaviours enabled during the pass wait for their start step
  for (std::size_t i = 0; i < count; ++i) {
    MonoBehaviour* behaviour = list.items[i];
    // Entries can be null or already destroyed while the pass runs, so each is tested just before
    // its call. The started test ensures that Start comes before the first slot call.
    if (behaviour == nullptr || !ObjectAccess::Started(*behaviour) || behaviour->IsDestroyed()) continue;
    FrameLoop::Guard([behaviour] { (behaviour->*Slot)(); });
  }
  --list.dispatchDepth;
}

void RunStartSteps() {
  World& w = Detail::TheWorld();
  // Behaviours enabled by a Start are started in the same pass.
  for (std::size_t i = 0; i < w.startQueue.size(); ++i) {
    MonoBehaviour* behaviour = w.startQueue[i];
    if (behaviour == nullptr) continue;
    // The queued mark is dropped even when the start is skipped below, so a behaviour disabled in
    // the meantime is not left marked as queued without an entry.
    ObjectAccess::StartQueued(*behaviour) = false;
    w.startQueue[i] = nullptr;
    if (behaviour->IsDestroyed() || !ObjectAccess::EnabledInLoop(*behaviour) || ObjectAccess::Started(*behaviour)) {
      continue;
    }
    // Set before the call, so a Start that throws is logged once and not tried again.
    ObjectAccess::Started(*behaviour) = true;
    FrameLoop::Guard([behaviour] { behaviour->Start(); });
  }
  w.startQueue.clear();
}

// Serves the application events. Unlike DispatchSlot it does not ask whether the behaviour has
// started, so focus, pause or quit can arrive before Start.
template <class Fn>
void ForEachEnabledBehaviour(Fn&& fn) {
  BehaviourList& list = Detail::TheWorld().lists[Detail::kEnabledList];
  list.CompactIfIdle();
  ++list.dispatchDepth;
  std::size_t count = list.items.size();
  for (std::size_t i = 0; i < count; ++i) {
    MonoBehaviour* behaviour = list.items[i];
    if (behaviour == nullptr || behaviour->IsDestroyed()) continue;
    FrameLoop::Guard([&] { fn(*behaviour); });
  }
  --list.dispatchDepth;
  list.CompactIfIdle();
}

void RunFixedStep() {
  RunHooks(FramePhase::FixedStepBegin);
  DispatchSlot<&MonoBehaviour::FixedUpdate>(UpdateSlot::FixedUpdate);
  RunHooks(FramePhase::AfterFixedUpdate);
  RunHooks(FramePhase::PhysicsStep);
  RunHooks(FramePhase::ContactDispatch);
  RunHooks(FramePhase::AfterPhysics);
}

// A negative or NaN duration fails the comparison and counts as 0, so the clocks never run
// backwards on bad input; the frame is still counted.
void AdvanceClocks(double realDeltaSeconds) {
  Detail::TimeState& c = Detail::Clocks();
  double real = realDeltaSeconds > 0.0 ? realDeltaSeconds : 0.0;
  ++c.frameCount;
  c.unscaledDelta = real;
  c.unscaledTime += real;
  c.manualRealtime += real;
  // The cap applies after scaling and only to game time. With real 0.5, timeScale 1 and
  // maximumDelta 0.1, time and accumulator gain 0.1 while unscaledTime gains 0.5. This also bounds
  // the fixed steps that one long frame can add.
  c.delta = std::min(real * c.timeScale, c.maximumDelta);
  c.time += c.delta;
  c.accumulator += c.delta;
}

}  // namespace

void FrameLoop::Init() { Debug::SetMainThread(); }

void FrameLoop::RunFrame(double realDeltaSeconds) {
  World& w = Detail::TheWorld();
  if (w.quitting) return;
  Detail::EnsureActiveScene();
  Debug::DeliverPending();
  AdvanceClocks(realDeltaSeconds);

  // 1. Input snapshot.
  Input::BeginFrame();
  RunHooks(FramePhase::AfterInput);
  // 2. Start steps.
  RunStartSteps();
  // 3. Fixed steps from the accumulator of scaled time.
  Detail::TimeState& c = Detail::Clocks();
  // What is left over stays for later frames. With fixedDelta 0.02 and an accumulator of 0.05, two
  // steps run and 0.01 remains.
  while (c.accumulator + kStepSlack >= c.fixedDelta) {
    c.accumulator -= c.fixedDelta;
    // The slack can admit a step when the accumulator is a hair short of fixedDelta, which would
    // leave a tiny negative rest.
    if (c.accumulator < 0.0) c.accumulator = 0.0;
    c.fixedTime += c.fixedDelta;
    // The flag needs no cleanup on exceptions, because hooks and FixedUpdate calls run under
    // Guard, which lets none out.
    c.inFixedStep = true;
    RunFixedStep();
    c.inFixedStep = false;
  }
  // 4. Start steps again, updates and the per-frame facilities.
  RunStartSteps();
  // DispatchSlot skips behaviours that have not started, so the start pass above must come first
  // for those enabled during the fixed steps to be updated in this frame.
  DispatchSlot<&MonoBehaviour::Update>(UpdateSlot::Update);
  RunHooks(FramePhase::RoutinesResume);
  RunHooks(FramePhase::SchedulerUpdate);
  RunHooks(FramePhase::AsyncPoll);
  RunHooks(FramePhase::TweenPackage);
  // 5. Late updates, rendering, end of frame.
  DispatchSlot<&MonoBehaviour::LateUpdate>(UpdateSlot::LateUpdate);
  RunHooks(FramePhase::LateHooks);
  if (w.renderEnabled) RunHooks(FramePhase::Render);
  RunHooks(FramePhase::EndOfFrame);
  // 6. Deferred destruction.
  Detail::DestroyDueDelayed();
  Detail::FlushDestroyed();
}

// Tokens come from one counter shared by all phases, which lets RemoveHook find an entry without
// being told its phase. Count is rejected because the phase is used as an array index.
FrameLoop::HookToken FrameLoop::AddHook(FramePhase phase, std::function<void()> hook) {
  if (phase >= FramePhase::Count) throw System::ArgumentOutOfRangeException("phase");
  if (!hook) throw System::ArgumentNullException("hook");
  World& w = Detail::TheWorld();
  auto entry = std::make_unique<Detail::HookEntry>();
  entry->token = w.nextHookToken++;
  entry->hook = std::move(hook);
  HookToken token = entry->token;
  w.hooks[static_cast<int>(phase)].push_back(std::move(entry));
  return token;
}

// An unknown token, or one already removed, is ignored.
void FrameLoop::RemoveHook(HookToken token) {
  World& w = Detail::TheWorld();
  for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
    auto& hooks = w.hooks[p];
    for (auto it = hooks.begin(); it != hooks.end(); ++it) {
      if ((*it)->token != token || (*it)->removed) continue;
      // Erasing during a pass would destroy a hook that may be the one running and move later
      // hooks under the pass's index, so the entry is only marked.
      if (w.hookDispatchDepth[p] > 0) {
        (*it)->removed = true;  // the running pass skips it; erased when the pass ends
        w.hookHoles[p] = true;
      } else {
        hooks.erase(it);
      }
      return;
    }
  }
}

void FrameLoop::SetRenderEnabled(bool enabled) { Detail::TheWorld().renderEnabled = enabled; }
bool FrameLoop::renderEnabled() { return Detail::TheWorld().renderEnabled; }
// Zero and negative rates are all stored as -1, so the getter returns -1 for "no limit" whatever
// was passed.
void FrameLoop::SetTargetFrameRate(int framesPerSecond) {
  Detail::TheWorld().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}
int FrameLoop::targetFrameRate() { return Detail::TheWorld().targetFrameRate; }

void FrameLoop::SendFocus(bool hasFocus) {
  ForEachEnabledBehaviour([hasFocus](MonoBehaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void FrameLoop::SendPause(bool paused) {
  ForEachEnabledBehaviour([paused](MonoBehaviour& b) { b.OnApplicationPause(paused); });
}

void FrameLoop::Background() {
  SendFocus(false);
  SendPause(true);
}

void FrameLoop::Foreground() {
  SendPause(false);
  SendFocus(true);
}

void FrameLoop::Quit() {
  World& w = Detail::TheWorld();
  if (w.quitting) return;
  // Set before any game code is called, so a Quit made from inside OnApplicationQuit returns at
  // once instead of starting a second teardown.
  w.quitting = true;
  // Every behaviour hears the quit while all are still enabled.
  ForEachEnabledBehaviour([](MonoBehaviour& b) { b.OnApplicationQuit(); });
  // Teardown in scene order: loaded scenes, then the keep-across-loads scene.
  std::vector<int> order = w.loadedOrder;
  order.push_back(w.dontDestroyScene);
  for (int handle : order) {
    Detail::SceneData* scene = Detail::FindScene(handle);
    if (scene == nullptr) continue;
    // Works on a copy, so the walk stays valid if destroying a root changes the scene's own list.
    std::vector<GameObject*> roots = scene->roots;
    for (GameObject* root : roots) Object::Destroy(root);
  }
  Detail::FlushDestroyed();
}

bool FrameLoop::isQuitting() { return Detail::TheWorld().quitting; }

// Guard calls this from its catch blocks and is itself noexcept, so an exception escaping from
// here would end the program.
void FrameLoop::ReportException(const std::exception& error) noexcept {
  try {
    Debug::LogException(error);
  } catch (...) {
    // Logging must never take the loop down.
  }
}

void FrameLoop::ReportUnknownException() noexcept {
  ReportException(System::Exception("unknown exception"));
}

namespace {
// A function-local static is built on first use, so handlers can be registered even during static
// initialization of other sources.
std::vector<std::function<void()>>& ResetHandlers() {
  static std::vector<std::function<void()>> handlers;
  return handlers;
}
}  // namespace

// Handlers run last, in the order they were added, so the hooks they add again are not wiped by
// the world reset. A handler must not call AddResetHandler, since growing the vector would break
// this loop.
void FrameLoop::ResetAll() {
  Detail::ResetWorld();
  Detail::ResetTime();
  Input::Reset();
  for (auto& handler : ResetHandlers()) handler();
}

void FrameLoop::AddResetHandler(std::function<void()> handler) { ResetHandlers().push_back(std::move(handler)); }

}  // namespace Engine
