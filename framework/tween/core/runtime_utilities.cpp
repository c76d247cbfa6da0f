// The frame-hook registry: the hidden persistent object that raises the hooks, and the engine utilities.
#include "framework/tween/core/runtime_utilities.h"

#include <cmath>

#include "platform/assets/runtime_initialize.h"
#include "platform/assets/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/system/exceptions.h"

namespace Zelvane::Tween {

// Holds the tween engine's frame hooks as static state and drives them through one persistent
// object. Initialize creates that object, whose component raises the per-frame hooks itself and,
// from Start on, has the frame loop call the raise functions for the fixed step, after physics and
// end of frame. Subscribers reach the repeating hooks through AddUpdate and RemoveUpdate, which
// map an update mode to its hook. An engine reset clears the object reference, the hooks and the
// step counter, so Initialize must run again before anything is raised. The remaining functions
// answer time, scene and type queries.
FrameHook RuntimeUtilities::fixedUpdate;
FrameHook RuntimeUtilities::waitForFixedUpdate;
FrameHook RuntimeUtilities::update;
FrameHook RuntimeUtilities::unitedUpdate;
FrameHook RuntimeUtilities::lateUpdate;
FrameHook RuntimeUtilities::waitForEndOfFrame;
FrameHook RuntimeUtilities::fixedUpdateOnce;
FrameHook RuntimeUtilities::waitForFixedUpdateOnce;
FrameHook RuntimeUtilities::updateOnce;
FrameHook RuntimeUtilities::unitedUpdateOnce;
FrameHook RuntimeUtilities::lateUpdateOnce;
FrameHook RuntimeUtilities::waitForEndOfFrameOnce;

namespace {

// Initialize tests this reference to decide whether the hidden object still exists, so it must be
// emptied whenever that object is gone.
Engine::Ref<Engine::GameObject> globalObject;
std::uint32_t fixedFrames = 0;  // unsigned, so the counter wraps instead of overflowing
// Kept apart from the list's emptiness, so an empty registry is also read only once. ResetRegistry
// leaves both the flag and the list as they are.
bool typesCollected = false;
std::vector<const Engine::SerialisedType*> knownTypes;

// An engine reset frees every object without engine calls: forget the hidden object and every subscriber, so the
// next Initialize starts from scratch.
void ResetRegistry() {
  globalObject = {};
  fixedFrames = 0;
  for (FrameHook* hook : {&RuntimeUtilities::fixedUpdate, &RuntimeUtilities::waitForFixedUpdate,
                          &RuntimeUtilities::update, &RuntimeUtilities::unitedUpdate, &RuntimeUtilities::lateUpdate,
                          &RuntimeUtilities::waitForEndOfFrame, &RuntimeUtilities::fixedUpdateOnce,
                          &RuntimeUtilities::waitForFixedUpdateOnce, &RuntimeUtilities::updateOnce,
                          &RuntimeUtilities::unitedUpdateOnce, &RuntimeUtilities::lateUpdateOnce,
                          &RuntimeUtilities::waitForEndOfFrameOnce})
    hook->Clear();
}

// The flag is not cleared by ResetRegistry, so calling Initialize again after a reset does not add
// the handler a second time.
void EnsureResetHandler() {
  static bool added = false;
  if (added) return;
  added = true;
  Engine::FrameLoop::AddResetHandler(&ResetRegistry);
}

// Maps the five update modes to their repeating hooks. The united and one-shot hooks have no mode
// and are reached only through their static fields. The null result for other values is what lets
// AddUpdate and RemoveUpdate ignore them.
FrameHook* HookOf(UpdateMode mode) {
  switch (mode) {
    case UpdateMode::Update: return &RuntimeUtilities::update;
    case UpdateMode::LateUpdate: return &RuntimeUtilities::lateUpdate;
    case UpdateMode::FixedUpdate: return &RuntimeUtilities::fixedUpdate;
    case UpdateMode::WaitForFixedUpdate: return &RuntimeUtilities::waitForFixedUpdate;
    case UpdateMode::WaitForEndOfFrame: return &RuntimeUtilities::waitForEndOfFrame;
  }
  return nullptr;
}

}  // namespace

void RuntimeUtilities::GlobalComponent::Start() {
  // The fixed-step slot runs after every component's fixed update; the after-physics and end-of-frame points
  // come from the loop's own phases, so they also run headless.
  fixedStepHook_ = Engine::FrameLoop::AddHook(Engine::FramePhase::AfterFixedUpdate, &RuntimeUtilities::RaiseFixedUpdate);
  afterPhysicsHook_ = Engine::FrameLoop::AddHook(Engine::FramePhase::AfterPhysics, &RuntimeUtilities::RaiseAfterPhysics);
  endOfFrameHook_ = Engine::FrameLoop::AddHook(Engine::FramePhase::EndOfFrame, &RuntimeUtilities::RaiseEndOfFrame);
}

void RuntimeUtilities::GlobalComponent::Update() {
  // Both repeating hooks are raised before either one-shot hook, so one-shot actions see the state
  // the repeating subscribers left in this frame.
  update.Raise();
  unitedUpdate.Raise();
  updateOnce.RaiseOnce();
  unitedUpdateOnce.RaiseOnce();
}

void RuntimeUtilities::GlobalComponent::LateUpdate() {
  lateUpdate.Raise();
  lateUpdateOnce.RaiseOnce();
}

void RuntimeUtilities::GlobalComponent::OnDestroy() {
  for (auto* token : {&fixedStepHook_, &afterPhysicsHook_, &endOfFrameHook_}) {
    // Zero means no hook is held, as when the object is destroyed before Start ran. Clearing the
    // token afterwards keeps a second call from removing the same hook again.
    if (*token != 0) Engine::FrameLoop::RemoveHook(*token);
    *token = 0;
  }
}

void RuntimeUtilities::RaiseFixedUpdate() {
  fixedUpdate.Raise();
  fixedUpdateOnce.RaiseOnce();
}

void RuntimeUtilities::RaiseAfterPhysics() {
  // Counted before the hooks are raised, so subscribers that read fixedFrameCount already see the
  // number of the current step.
  ++fixedFrames;
  waitForFixedUpdate.Raise();
  waitForFixedUpdateOnce.RaiseOnce();
}

void RuntimeUtilities::RaiseEndOfFrame() {
  waitForEndOfFrame.Raise();
  waitForEndOfFrameOnce.RaiseOnce();
}

void RuntimeUtilities::Initialize() {
  EnsureResetHandler();
  // Only a live object stops the creation; the reset handler above is ensured in either case.
  if (globalObject) return;
  Engine::GameObject* object = Engine::GameObject::Create("GlobalGameObject");
  globalObject = Engine::Ref<Engine::GameObject>(object);
  object->AddComponent<GlobalComponent>();
  object->SetHideFlags(Engine::HideFlags::HideInHierarchy);
  // Local scale one, then position zero, then rotation zero.
  Engine::Transform* transform = object->transform();
  transform->SetLocalScale(Engine::Vector3(1.0F, 1.0F, 1.0F));
  transform->SetLocalPosition(Engine::Vector3(0.0F, 0.0F, 0.0F));
  transform->SetLocalEulerAngles(Engine::Vector3(0.0F, 0.0F, 0.0F));
  Engine::Object::DontDestroyOnLoad(object);
}

void RuntimeUtilities::RegisterLoadHooks() {
  Engine::RuntimeInitialize::Register(Engine::RuntimeInitializeLoadType::AfterSceneLoad, &RuntimeUtilities::Initialize);
}

Engine::GameObject* RuntimeUtilities::globalGameObject() { return globalObject.Get(); }

void RuntimeUtilities::AddUpdate(UpdateMode mode, FrameHook::Action action) {
  if (FrameHook* hook = HookOf(mode)) hook->Add(std::move(action));
}

void RuntimeUtilities::RemoveUpdate(UpdateMode mode, const FrameHook::Action& action) {
  if (FrameHook* hook = HookOf(mode)) hook->Remove(action);
}

float RuntimeUtilities::unitedDeltaTime() { return Engine::Time::deltaTime(); }

float RuntimeUtilities::unitedUnscaledDeltaTime() {
  // The unscaled form has to choose the fixed-step value itself; otherwise tweens in the fixed
  // slots would advance by the length of the rendered frame.
  return Engine::Time::inFixedTimeStep() ? Engine::Time::fixedUnscaledDeltaTime() : Engine::Time::unscaledDeltaTime();
}

float RuntimeUtilities::GetUnitedDeltaTime(TimeMode mode) {
  return mode == TimeMode::Normal ? unitedDeltaTime() : unitedUnscaledDeltaTime();
}

// The signed view of the unsigned counter goes from 2147483647 to -2147483648 on the next step, so
// compare counts by difference rather than by size.
std::int32_t RuntimeUtilities::fixedFrameCount() { return static_cast<std::int32_t>(fixedFrames); }

void RuntimeUtilities::SetFixedFrameCount(std::int32_t value) { fixedFrames = static_cast<std::uint32_t>(value); }

void RuntimeUtilities::SetTimeScaleAndFixedUpdateFrequency(float timeScale, float fixedFrequency) {
  // Both arguments are checked before the engine is touched, so a throw leaves the time scale and
  // the fixed step unchanged. The finite test also catches NaN, which the comparison alone would
  // let through.
  if (!std::isfinite(timeScale) || timeScale < 0.0F)
    throw System::ArgumentOutOfRangeException("timeScale", "The time scale must be a finite value of 0 or more.");
  if (!std::isfinite(fixedFrequency) || fixedFrequency <= 0.0F)
    throw System::ArgumentOutOfRangeException("fixedFrequency", "The fixed frequency must be a finite value above 0.");
  // Fixed steps are measured in scaled time, hence the time scale in the quotient. With a scale of
  // 0.5 and a frequency of 50 the step is 0.01 s; half a scaled second passes per real second,
  // which gives 50 steps.
  const float fixedStep = timeScale / fixedFrequency;
  Engine::Time::SetTimeScale(timeScale);
  // Besides a time scale of 0, this skips a quotient that underflows to 0 or overflows to
  // infinity. The new time scale applies even then, with the previous fixed step.
  if (fixedStep > 0.0F && std::isfinite(fixedStep)) Engine::Time::SetFixedDeltaTime(fixedStep);
}

void RuntimeUtilities::Destroy(Engine::Object* object) {
  if (Engine::Object::IsAlive(object)) Engine::Object::Destroy(object);
}

Engine::Scene RuntimeUtilities::FindScene(const std::function<bool(const Engine::Scene&)>& match) {
  const int index = FindSceneIndex(match);
  return index < 0 ? Engine::Scene() : Engine::Scenes::GetSceneAt(index);
}

int RuntimeUtilities::FindSceneIndex(const std::function<bool(const Engine::Scene&)>& match) {
  // Calling an empty std::function would throw, so an empty test counts as finding no scene.
  if (!match) return -1;
  const int count = Engine::Scenes::sceneCount();
  for (int i = 0; i < count; ++i) {
    if (match(Engine::Scenes::GetSceneAt(i))) return i;
  }
  return -1;
}

const std::vector<const Engine::SerialisedType*>& RuntimeUtilities::allAssemblyTypes() {
  if (!typesCollected) {
    // The registry is read on the first call only; types added to it later do not appear in this
    // list.
    knownTypes = Engine::TypeRegistry::All();
    typesCollected = true;
  }
  return knownTypes;
}

}  // namespace Zelvane::Tween
