// The tween scheduler: per slot an alive list, a to-add queue and a to-remove scratch list, walked in three phases
// per pass so that no list changes while it is walked and a pass allocates nothing in the steady state.
#include "framework/tween/core/tween_manager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/tween/core/runtime_utilities.h"
#include "framework/tween/core/sequence.h"
#include "framework/tween/core/tween.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/system/exceptions.h"

namespace Zelvane::Tween {

namespace {

using TweenList = std::vector<std::shared_ptr<Tween>>;

struct Slot {
  TweenList alive;
  TweenList toAdd;
  TweenList toRemove;
};

constexpr int SlotCount = 5;

// The scheduler's state lives outside the component, so the time scale stays readable after the component is
// gone and an engine reset can drop it all.
struct SchedulerState {
  std::array<Slot, SlotCount> slots;
  float timeScale = 1.0F;
  TweenManager* instance = nullptr;
  Engine::Ref<TweenManager> instanceRef;
  bool isCreated = false;
  bool disposed = false;
};

SchedulerState& State() {
  static SchedulerState state;
  return state;
}

Slot* SlotOf(UpdateMode mode) {
  const int index = static_cast<int>(mode);
  if (index < 0 || index >= SlotCount) return nullptr;
  return &State().slots[static_cast<std::size_t>(index)];
}

void ClearSlots() {
  for (Slot& slot : State().slots) {
    slot.alive.clear();
    slot.toAdd.clear();
    slot.toRemove.clear();
  }
}

// An engine reset frees the manager's object without engine calls: forget it, so the next use creates a new one.
void ResetScheduler() {
  SchedulerState& state = State();
  for (Slot& slot : state.slots) {
    for (auto* list : {&slot.alive, &slot.toAdd})
      for (auto& tween : *list) tween->SetIsAlive(false);
  }
  ClearSlots();
  state.timeScale = 1.0F;
  state.instance = nullptr;
  state.instanceRef = {};
  state.isCreated = false;
  state.disposed = false;
}

void EnsureResetHandler() {
  static bool added = false;
  if (added) return;
  added = true;
  Engine::FrameLoop::AddResetHandler(&ResetScheduler);
}

bool StaysAlive(const Tween& tween) { return tween.IsPlaying() && !tween.IsCompleted() && !tween.IsNested(); }

void RunPass(Slot& slot) {
  // 1. Merge the queued tweens.
  slot.alive.insert(slot.alive.end(), slot.toAdd.begin(), slot.toAdd.end());
  slot.toAdd.clear();

  // 2. Advance, by index: a callback may queue tweens (into toAdd) but never changes this list.
  for (std::size_t i = 0; i < slot.alive.size(); ++i) {
    std::shared_ptr<Tween> tween = slot.alive[i];
    if (tween->IsPlaying() && !tween->IsCompleted()) {
      tween->OnTweenUpdate();
      if (StaysAlive(*tween)) continue;
    }
    slot.toRemove.push_back(std::move(tween));
  }

  // 3. Drop what phase 2 collected. A tween that a later callback of this pass played again is playing once more
  // and stays, or it would sit playing outside every list and never advance.
  if (slot.toRemove.empty()) return;
  for (auto& tween : slot.toRemove) {
    if (!StaysAlive(*tween)) tween->SetIsAlive(false);
  }
  auto dropped = [](const std::shared_ptr<Tween>& tween) { return !tween->IsAlive(); };
  std::erase_if(slot.alive, dropped);
  std::erase_if(slot.toAdd, dropped);
  slot.toRemove.clear();
}

}  // namespace

TweenManager* TweenManager::Instance() {
  SchedulerState& state = State();
  if (!state.isCreated) Create();
  return state.instanceRef ? state.instance : nullptr;
}

bool TweenManager::IsDestroyed() {
  const SchedulerState& state = State();
  return state.isCreated && (state.disposed || !state.instanceRef);
}

float TweenManager::TimeScale() {
  if (!State().isCreated) Create();
  return State().timeScale;
}

void TweenManager::SetTimeScale(float timeScale) {
  if (!State().isCreated) Create();
  State().timeScale = timeScale;
}

void TweenManager::Create() {
  EnsureResetHandler();
  SchedulerState& state = State();
  Engine::GameObject* object = Engine::GameObject::Create("TweenManager");
  Engine::Object::DontDestroyOnLoad(object);
  state.isCreated = true;
  state.disposed = false;
  TweenManager* manager = object->AddComponent<TweenManager>();
  state.instance = manager;
  state.instanceRef = Engine::Ref<TweenManager>(manager);
}

std::shared_ptr<ISequence> TweenManager::Sequence() { return std::make_shared<Zelvane::Tween::Sequence>(); }

void TweenManager::Add(const std::shared_ptr<Tween>& tween) {
  if (IsDestroyed()) return;
  if (!tween)
    throw System::ArgumentNullException("Tried to play a null Tween on TweenManager Instance",
                                        "Tried to play a null Tween on TweenManager Instance");
  if (tween->IsNested()) return;
  TweenManager* manager = Instance();
  if (manager == nullptr) return;
  if (!tween->IsAlive()) {
    // A slot outside the five takes no tween; it is started but never advanced, and stays free to be queued
    // again once its slot is valid.
    if (Slot* slot = SlotOf(tween->UpdateMode())) {
      tween->SetIsAlive(true);
      slot->toAdd.push_back(tween);
    }
  }
  manager->TryStartTween(*tween);
}

void TweenManager::TryStartTween(Tween& tween) {
  if (!tween.IsPlaying()) tween.Start(false);
}

int TweenManager::GetAliveTweensCounts() const {
  int count = 0;
  for (const Slot& slot : State().slots)
    for (const auto& tween : slot.alive) count += tween->OnGetTweensCount();
  return count;
}

int TweenManager::GetPlayingTweensCounts() const {
  int count = 0;
  for (const Slot& slot : State().slots)
    for (const auto& tween : slot.alive) count += tween->OnGetPlayingTweensCount();
  return count;
}

void TweenManager::Awake() { Init(); }

void TweenManager::OnDestroy() { Dispose(); }

void TweenManager::Init() {
  gameObject()->SetHideFlags(Engine::HideFlags::HideInHierarchy);
  State().timeScale = 1.0F;
  RuntimeUtilities::update.Add({this, &TweenManager::UpdateTweens_Update});
  RuntimeUtilities::lateUpdate.Add({this, &TweenManager::UpdateTweens_LateUpdate});
  RuntimeUtilities::fixedUpdate.Add({this, &TweenManager::UpdateTweens_FixedUpdate});
  RuntimeUtilities::waitForFixedUpdate.Add({this, &TweenManager::UpdateTweens_WaitForFixedUpdate});
  RuntimeUtilities::waitForEndOfFrame.Add({this, &TweenManager::UpdateTweens_WaitForEndOfFrame});
}

void TweenManager::Dispose() {
  RuntimeUtilities::update.Remove({this, &TweenManager::UpdateTweens_Update});
  RuntimeUtilities::lateUpdate.Remove({this, &TweenManager::UpdateTweens_LateUpdate});
  RuntimeUtilities::fixedUpdate.Remove({this, &TweenManager::UpdateTweens_FixedUpdate});
  RuntimeUtilities::waitForFixedUpdate.Remove({this, &TweenManager::UpdateTweens_WaitForFixedUpdate});
  RuntimeUtilities::waitForEndOfFrame.Remove({this, &TweenManager::UpdateTweens_WaitForEndOfFrame});
  if (State().instance == this) {
    State().disposed = true;
    ClearSlots();
  }
}

void TweenManager::UpdateTweens_Update() { RunPass(State().slots[static_cast<int>(UpdateMode::Update)]); }
void TweenManager::UpdateTweens_LateUpdate() { RunPass(State().slots[static_cast<int>(UpdateMode::LateUpdate)]); }
void TweenManager::UpdateTweens_FixedUpdate() { RunPass(State().slots[static_cast<int>(UpdateMode::FixedUpdate)]); }
void TweenManager::UpdateTweens_WaitForFixedUpdate() {
  RunPass(State().slots[static_cast<int>(UpdateMode::WaitForFixedUpdate)]);
}
void TweenManager::UpdateTweens_WaitForEndOfFrame() {
  RunPass(State().slots[static_cast<int>(UpdateMode::WaitForEndOfFrame)]);
}

}  // namespace Zelvane::Tween
