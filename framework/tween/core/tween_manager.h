// TweenManager: the tween scheduler. One hidden, persistent component, created on first use, keeps the live tweens
// of each of the five update slots and advances a slot once per raise of the matching frame hook.
#pragma once

#include <memory>

#include "framework/foundation/runtime/modes.h"
#include "platform/engine/component.h"

namespace Zelvane::Tween {

class ISequence;
class Tween;

class TweenManager : public Engine::MonoBehaviour {
public:
  // The manager; the first read creates the hidden object "TweenManager". Null once the manager has been
  // destroyed (a destroyed component reads as null); no second manager is ever created.
  static TweenManager* Instance();
  // True when the manager was created and has since been destroyed.
  static bool IsDestroyed();
  // The global tween time scale (1 at creation): scales every value tweener, delay and wait. Reading or writing
  // it creates the manager; after the manager is gone the last value stays readable and writable.
  static float TimeScale();
  static void SetTimeScale(float timeScale);

  // A new, empty sequence, not yet playing. Does not create the manager.
  static std::shared_ptr<ISequence> Sequence();

  // Queues the tween in its slot and starts it unless it is playing (this is what ITween::Play does). Ignored
  // after the manager was destroyed and for a nested tween; a null tween raises ArgumentNullException.
  static void Add(const std::shared_ptr<Tween>& tween);

  // Start(false) on the tween unless it is playing.
  void TryStartTween(Tween& tween);
  // Tweens of the five alive lists (not those still waiting to be added), counted through their count hooks.
  int GetAliveTweensCounts() const;
  int GetPlayingTweensCounts() const;

  // Subscribes the five passes to the frame-hook registry; runs when the component is created.
  void Init();
  // Unsubscribes the passes and empties every list; runs when the component is destroyed.
  void Dispose();

  void UpdateTweens_Update();
  void UpdateTweens_LateUpdate();
  void UpdateTweens_FixedUpdate();
  void UpdateTweens_WaitForFixedUpdate();
  void UpdateTweens_WaitForEndOfFrame();

  void Awake() override;
  void OnDestroy() override;

private:
  static void Create();
};

}  // namespace Zelvane::Tween
