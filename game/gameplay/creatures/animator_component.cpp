// Animator wrapper of creatures and goals.
#include "game/gameplay/creatures/animator_component.h"

#include "platform/async/coroutines.h"
#include "platform/engine/game_object.h"
#include "platform/log/debug.h"

// Plays animator states by name and keeps a copy of the matching clip, which later event waits
// depend on. RegisterEvent reads only that copy, so PlayAnimation must come first if the wait is
// to follow the clip. The play and parameter calls fetch the animator when the reference is empty,
// so they work before Start and leave an object without an animator alone.
Engine::Animator* AnimatorComponent::TakeAnimator() {
  if (!animator) animator = GetComponent<Engine::Animator>();
  return animator.Get();
}

void AnimatorComponent::Start() { animator = GetComponent<Engine::Animator>(); }

std::optional<Engine::AnimationClip> AnimatorComponent::PlayAnimation(const std::string& name, int layer,
                                                                      float normalizedTime) {
  (void)layer;
  animName = name;
  // Cleared first, so a missing animator or an unknown name does not leave the previous state's
  // clip behind.
  animatonClip.reset();
  if (Engine::Animator* a = TakeAnimator()) {
    a->CrossFadeInFixedTime(name, normalizedTime);
    if (const Engine::AnimationClip* clip = a->FindClip(name)) animatonClip = *clip;
  }
  return animatonClip;
}

void AnimatorComponent::StopAnimation() { PlayAnimation("Empty", -1, 0.25f); }

void AnimatorComponent::SetBoolParameter(const std::string& par, bool value) {
  if (Engine::Animator* a = TakeAnimator()) a->SetBool(par, value);
}

void AnimatorComponent::SetTriggerParameter(const std::string& par) {
  if (Engine::Animator* a = TakeAnimator()) a->SetTrigger(par);
}

namespace {
// The parameters are taken by value because the coroutine outlives the caller's arguments.
Engine::Routine WaitThenCall(float seconds, std::function<void()> action) {
  co_yield Engine::WaitForSeconds(seconds);
  if (action) action();
}
}  // namespace

void AnimatorComponent::RegisterEvent(std::function<void()> actionEvent) {
  if (!animatonClip) {
    Engine::StartCoroutine(this, WaitThenCall(0.5f, std::move(actionEvent)));
    return;
  }
  Engine::Debug::Log("khong chay o day");
  if (animatonClip->events.empty()) return;  // nothing to wait for: the action is never called
  // The wait counts from this call, not from the start of the state: with listed events at 0.3 and
  // 0.8 seconds, the action runs 0.3 seconds from now.
  Engine::StartCoroutine(this, WaitThenCall(animatonClip->events.front().time, std::move(actionEvent)));
}
