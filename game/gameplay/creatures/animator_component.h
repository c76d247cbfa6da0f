// The game's wrapper over the engine's animator for creatures and goals: play a state by name with a
// cross-fade, read the clip it plays, set parameters, and run an action at the clip's first event.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class AnimatorComponent : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::Animator> animator;
  // The clip of the last state played; none when the controller has no clip of that name.
  std::optional<Engine::AnimationClip> animatonClip;
  bool isPlaying = false;
  std::string animName;

  void Start() override;

  // Cross-fades to the state over normalizedTime seconds (layer is not used) and returns the clip named like
  // the state, none when there is none (also without an animator on the object).
  std::optional<Engine::AnimationClip> PlayAnimation(const std::string& animName, int layer, float normalizedTime);
  void StopAnimation();
  void SetBoolParameter(const std::string& par, bool value);
  void SetTriggerParameter(const std::string& par);
  bool IsPlaying() const { return isPlaying; }
  // Waits 0.5 seconds without a clip, or until the clip's first event (a clip without events calls nothing),
  // then calls the action if given.
  void RegisterEvent(std::function<void()> actionEvent);

private:
  // The object's animator, taken on first need when Start has not run yet.
  Engine::Animator* TakeAnimator();
};
