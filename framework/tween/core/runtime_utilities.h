// The frame-hook registry of the tween engine: twelve hooks raised at fixed points of every frame and fixed step
// by one hidden, persistent object, plus small engine utilities (frame time by time mode, time scale and fixed
// step, scene lookup, the list of known types).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/tween/core/frame_hook.h"
#include "framework/foundation/runtime/modes.h"
#include "platform/engine/component.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"

namespace Engine {
class GameObject;
class Object;
struct SerialisedType;
}  // namespace Engine

namespace Zelvane::Tween {

class RuntimeUtilities {
public:
  RuntimeUtilities() = delete;

  // Raises the hooks. Only Initialize creates one, on the hidden object "GlobalGameObject".
  class GlobalComponent : public Engine::MonoBehaviour {
  public:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    Engine::FrameLoop::HookToken fixedStepHook_ = 0;
    Engine::FrameLoop::HookToken afterPhysicsHook_ = 0;
    Engine::FrameLoop::HookToken endOfFrameHook_ = 0;
  };

  // Every fixed step, after the components' fixed updates.
  static FrameHook fixedUpdate;
  // Right after each physics step (after contacts are dispatched).
  static FrameHook waitForFixedUpdate;
  // Every frame, and right after it unitedUpdate.
  static FrameHook update;
  static FrameHook unitedUpdate;
  // Every frame after the per-frame updates.
  static FrameHook lateUpdate;
  // At the end of every frame.
  static FrameHook waitForEndOfFrame;
  // One-shot twins: their subscribers run at the next occurrence only.
  static FrameHook fixedUpdateOnce;
  static FrameHook waitForFixedUpdateOnce;
  static FrameHook updateOnce;
  static FrameHook unitedUpdateOnce;
  static FrameHook lateUpdateOnce;
  static FrameHook waitForEndOfFrameOnce;

  // Load-time hook, run once after the first scene has loaded: creates the persistent hidden object
  // "GlobalGameObject" with the GlobalComponent. Does nothing while that object is alive.
  static void Initialize();
  // Registers Initialize with the engine's after-first-scene-load hooks; the program calls it once at start.
  static void RegisterLoadHooks();
  static Engine::GameObject* globalGameObject();

  // Subscribes (unsubscribes) the action to the hook of an update slot; a value outside the five slots does
  // nothing.
  static void AddUpdate(UpdateMode mode, FrameHook::Action action);
  static void RemoveUpdate(UpdateMode mode, const FrameHook::Action& action);

  // The engine's frame time; inside a fixed step or at the after-physics point, the fixed step (scaled, or in
  // real time for the unscaled form), so tweens in the fixed slots move at the physics rate.
  static float unitedDeltaTime();
  static float unitedUnscaledDeltaTime();
  // Normal gives the scaled time; any other value the unscaled time.
  static float GetUnitedDeltaTime(TimeMode mode);

  // After-physics points passed since start (wraps like a 32-bit counter).
  static std::int32_t fixedFrameCount();
  static void SetFixedFrameCount(std::int32_t value);

  // Sets the engine's time scale and a fixed step of timeScale / fixedFrequency seconds, so that fixedFrequency
  // fixed steps run per second of real time. A time scale of 0 leaves the fixed step as it is (no steps run while
  // paused); a non-positive or non-finite frequency, or an invalid time scale, raises
  // ArgumentOutOfRangeException and changes nothing.
  static void SetTimeScaleAndFixedUpdateFrequency(float timeScale, float fixedFrequency);

  // Destroys the object unless it is null or already destroyed.
  static void Destroy(Engine::Object* object);

  // The first loaded scene, in the engine's order, the test accepts; an invalid scene when none does.
  static Engine::Scene FindScene(const std::function<bool(const Engine::Scene&)>& match);
  // That scene's index, or -1.
  static int FindSceneIndex(const std::function<bool(const Engine::Scene&)>& match);

  // The types known to the engine's type registry, collected on first read and cached.
  static const std::vector<const Engine::SerialisedType*>& allAssemblyTypes();

private:
  friend class GlobalComponent;
  static void RaiseFixedUpdate();
  static void RaiseAfterPhysics();
  static void RaiseEndOfFrame();
};

}  // namespace Zelvane::Tween
