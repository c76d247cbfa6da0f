// The animator's state machine: state time, clip events, parameter-driven transitions and the blended pose.
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

namespace Engine {

// Runs a state machine whose current_ and previous_ are indexes into states, with -1 for none, so
// that list must keep its order once Awake has run. Awake turns the template data into clips and
// live parameter values and enters the first state. Each frame Advance moves the clock, fires the
// clip events passed, takes at most one transition and shows the pose. Play and CrossFade, called
// by game code or by a transition, both switch state through Enter. Events and tints leave through
// two process-wide hooks, the AnimationEvents method table and the AnimationTint sink.
void Animator::Awake() {
  clips_.clear();
  for (const AnimatorState& s : states) clips_.push_back(AnimationClip{s.name, s.length, s.loop, s.events});
  params_.clear();
  for (const AnimatorParameter& p : parameters) {
    ParamValue v{p.type};
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    params_.emplace_back(p.name, v);
  }
  // When every state has scale 1 and a white tint, ApplyPose does nothing, so the object's own
  // scale and colour stay untouched.
  hasPose_ = std::any_of(states.begin(), states.end(), [](const AnimatorState& s) {
    return s.scale.x != 1.0f || s.scale.y != 1.0f || s.scale.z != 1.0f || s.tint.r != 1.0f || s.tint.g != 1.0f ||
           s.tint.b != 1.0f || s.tint.a != 1.0f;
  });
  // An empty default picks state 0. An unknown default name gives -1, and the animator then stays
  // idle until Play or CrossFade names a known state.
  const int first = defaultState.empty() ? (states.empty() ? -1 : 0) : FindState(defaultState);
  if (first >= 0) Enter(first, 0.0f);
}

void Animator::OnEnable() { ApplyPose(); }

void Animator::Update() { Advance(Time::deltaTime()); }

int Animator::FindState(const std::string& name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const AnimationClip* Animator::FindClip(const std::string& name) const {
  for (const AnimationClip& clip : clips_) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

// The start is a fraction of the clip: 0.5 of a 2 second clip starts at 1 second. Negative values
// start at 0. The index must be valid, and the caller shows the pose.
void Animator::Enter(int state, float normalizedTime) {
  current_ = state;
  time_ = std::max(normalizedTime, 0.0f) * states[state].length;
}

void Animator::Play(const std::string& stateName, int, float normalizedTime) {
  const int state = FindState(stateName);
  if (state < 0) {
    Debug::LogWarning("Animator.Play: state '" + stateName + "' could not be found");
    return;
  }
  // Any running fade is dropped first, so ApplyPose shows the new state's pose unblended.
  fading_ = false;
  previous_ = -1;
  Enter(state, normalizedTime);
  ApplyPose();
}

void Animator::CrossFade(const std::string& stateName, float duration, int, float normalizedTime) {
  const int state = FindState(stateName);
  if (state < 0) {
    Debug::LogWarning("Animator.CrossFade: state '" + stateName + "' could not be found");
    return;
  }
  // With no fade time or no state to fade from there is nothing to blend, so this becomes an
  // immediate switch.
  if (duration <= 0.0f || current_ < 0) {
    Play(stateName, -1, normalizedTime);
    return;
  }
  // The outgoing state and its clock must be saved before Enter overwrites current_ and time_.
  previous_ = current_;
  previousTime_ = time_;
  fading_ = true;
  fadeDuration_ = duration;
  fadeElapsed_ = 0.0f;
  Enter(state, normalizedTime);
  ApplyPose();
}

// Used by the setters: both name and type must match, so SetFloat on an Int parameter logs a
// warning and changes nothing.
Animator::ParamValue* Animator::FindParam(const std::string& name, AnimatorControllerParameterType type) {
  for (auto& [n, v] : params_) {
    if (n == name && v.type == type) return &v;
  }
  Debug::LogWarning("Parameter '" + name + "' does not exist.");
  return nullptr;
}

// Used by the getters and conditions: it matches by name alone and logs nothing, leaving the type
// check to the caller.
const Animator::ParamValue* Animator::FindParam(const std::string& name) const {
  for (const auto& [n, v] : params_) {
    if (n == name) return &v;
  }
  return nullptr;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (auto* p = FindParam(name, AnimatorControllerParameterType::Float)) p->f = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (auto* p = FindParam(name, AnimatorControllerParameterType::Int)) p->i = value;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (auto* p = FindParam(name, AnimatorControllerParameterType::Bool)) p->b = value;
}
// A trigger is kept in the bool value and stays set until a taken transition consumes it or
// ResetTrigger clears it.
void Animator::SetTrigger(const std::string& name) {
  if (auto* p = FindParam(name, AnimatorControllerParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (auto* p = FindParam(name, AnimatorControllerParameterType::Trigger)) p->b = false;
}
float Animator::GetFloat(const std::string& name) const {
  const ParamValue* p = FindParam(name);
  return p != nullptr && p->type == AnimatorControllerParameterType::Float ? p->f : 0.0f;
}
int Animator::GetInteger(const std::string& name) const {
  const ParamValue* p = FindParam(name);
  return p != nullptr && p->type == AnimatorControllerParameterType::Int ? p->i : 0;
}
bool Animator::GetBool(const std::string& name) const {
  const ParamValue* p = FindParam(name);
  return p != nullptr && (p->type == AnimatorControllerParameterType::Bool ||
                          p->type == AnimatorControllerParameterType::Trigger) && p->b;
}

namespace {
AnimatorStateInfo InfoOf(const AnimatorState& s, float time) {
  AnimatorStateInfo info;
  info.name = s.name;
  info.length = s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  // Loops are not wrapped: 3 seconds into a 2 second clip gives 1.5. A clip without length counts
  // as finished.
  info.normalizedTime = s.length > 0.0f ? time / s.length : 1.0f;
  return info;
}
}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  if (fading_ && previous_ >= 0) return InfoOf(states[previous_], previousTime_);
  if (current_ < 0) return {};
  return InfoOf(states[current_], time_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const {
  if (!fading_ || current_ < 0) return {};
  return InfoOf(states[current_], time_);
}

void Animator::FireEvents(const AnimatorState& state, float from, float to) {
  // Time that stands still or runs backwards fires nothing.
  if (state.events.empty() || to <= from || gameObject() == nullptr) return;
  const float length = state.length;
  for (const AnimationEvent& e : state.events) {
    // Every pass of the event's time in (from, to], across loops for a looping clip.
    if (state.loop && length > 0.0f) {
      // Example: length 2, event at 0.5, moving from 1.8 to 2.6. Loop 0 puts the event at 0.5,
      // already passed; loop 1 puts it at 2.5, which fires; loop 2 would start at 4, so the search
      // ends. Leaving out the start of the range keeps an event from firing again on the next
      // frame.
      const float firstLoop = std::floor(from / length);
      for (float loop = firstLoop; loop * length <= to; loop += 1.0f) {
        const float at = loop * length + e.time;
        if (at > from && at <= to) FrameLoop::Guard([&] { AnimationEvents::Dispatch(*gameObject(), e); });
      }
    } else if (e.time > from && e.time <= to) {
      FrameLoop::Guard([&] { AnimationEvents::Dispatch(*gameObject(), e); });
    }
  }
}

// All conditions must hold, and an empty list holds. A condition on an unknown parameter blocks
// the transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const ParamValue* p = FindParam(c.parameter);
    if (p == nullptr) return false;
    // Numeric modes read the float of a Float parameter and the int of any other type; Equals and
    // NotEqual compare exactly.
    const float value = p->type == AnimatorControllerParameterType::Float ? p->f : static_cast<float>(p->i);
    switch (c.mode) {
      case AnimatorConditionMode::If: if (!p->b) return false; break;
      case AnimatorConditionMode::IfNot: if (p->b) return false; break;
      case AnimatorConditionMode::Greater: if (!(value > c.threshold)) return false; break;
      case AnimatorConditionMode::Less: if (!(value < c.threshold)) return false; break;
      case AnimatorConditionMode::Equals: if (value != c.threshold) return false; break;
      case AnimatorConditionMode::NotEqual: if (value == c.threshold) return false; break;
    }
  }
  return true;
}

// Only triggers named by the transition taken are cleared; others stay set for a later one.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    for (auto& [n, v] : params_) {
      if (n == c.parameter && v.type == AnimatorControllerParameterType::Trigger) v.b = false;
    }
  }
}

void Animator::Advance(float deltaTime) {
  if (current_ < 0) return;
  const float dt = deltaTime * speed;
  if (fading_) {
    // The fade runs on the passed time without the animator's speed, so it still finishes when
    // speed is 0 or negative.
    fadeElapsed_ += std::fabs(deltaTime);
    // The outgoing state's clock keeps running for GetCurrentAnimatorStateInfo, but its events no
    // longer fire.
    previousTime_ += dt * states[previous_].speed;
    if (fadeElapsed_ >= fadeDuration_) {
      fading_ = false;
      previous_ = -1;
    }
  }
  const AnimatorState& state = states[current_];
  const float before = time_;
  time_ += dt * state.speed;
  // A single-play clip stops at its end, so an event placed exactly there fires once: on later
  // frames the time no longer moves.
  if (!state.loop && state.length > 0.0f) time_ = std::min(time_, state.length);
  // Events come before transitions, so a trigger set by an event method can be acted on in this
  // same call.
  FireEvents(states[current_], before, time_);
  if (!fading_) {
    // The state is looked up again because an event method may have called Play or CrossFade.
    const std::string& name = states[current_].name;
    const float normalized = states[current_].length > 0.0f ? time_ / states[current_].length : 1.0f;
    // List order is priority: the first transition that passes every test is taken. None is
    // considered during a fade.
    for (const AnimatorTransition& t : transitions) {
      if (!(t.from.empty() || t.from == "Any" || t.from == name)) continue;
      if (t.to == name && (t.from.empty() || t.from == "Any")) continue;  // "any state" never re-enters itself
      // Normalized time counts loops, so a looping state at 1.2 has passed an exit time of 0.75.
      if (t.hasExitTime && normalized < t.exitTime) continue;
      if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame
      if (!ConditionsHold(t)) continue;
      ConsumeTriggers(t);
      CrossFade(t.to, t.duration);
      break;
    }
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  if (!hasPose_ || current_ < 0 || gameObject() == nullptr) return;
  Transform* transform = gameObject()->transform();
  if (!poseCaptured_) {
    baseScale_ = transform->localScale();
    poseCaptured_ = true;
  } else {
    // Scale changes made by others since the last pose (tweens, game code) become the new base.
    const Vector3 now = transform->localScale();
    // This is the scale the last pose wrote. Example: base 2 with pose 1.5 gives 3; if a tween has
    // since set 6, the new base is 6 / 1.5 = 4. A pose scale with a zero component cannot be
    // divided out, so the base is then kept.
    const Vector3 expected = Vector3::Scale(baseScale_, lastPoseScale_);
    if ((now - expected).sqrMagnitude() > 1e-10f && lastPoseScale_.x != 0.0f && lastPoseScale_.y != 0.0f &&
        lastPoseScale_.z != 0.0f) {
      baseScale_ = Vector3{now.x / lastPoseScale_.x, now.y / lastPoseScale_.y, now.z / lastPoseScale_.z};
    }
  }
  const AnimatorState& to = states[current_];
  Vector3 scale = to.scale;
  Color tint = to.tint;
  if (fading_ && previous_ >= 0 && fadeDuration_ > 0.0f) {
    // The weight runs from 0, the old pose, to 1, the new one: 0.1 seconds into a 0.4 second fade
    // gives 0.25.
    const float w = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
    scale = Vector3::Lerp(states[previous_].scale, to.scale, w);
    tint = Color::Lerp(states[previous_].tint, to.tint, w);
  }
  // Remembered so that the next call can tell its own scaling from changes made by others.
  lastPoseScale_ = scale;
  transform->SetLocalScale(Vector3::Scale(baseScale_, scale));
  AnimationTint::Apply(*gameObject(), tint);
}

// ---- clip event methods ----

namespace {
struct EventMethod {
  std::string name;
  bool (*matches)(Component&);
  AnimationEvents::Invoker invoke;
};
// The table is created on first use, so registration works at any point of start-up, and all
// animators share it.
std::vector<EventMethod>& Methods() {
  static std::vector<EventMethod> methods;
  return methods;
}
AnimationTint::Sink& TintSink() {
  static AnimationTint::Sink sink;
  return sink;
}
}  // namespace

// Duplicates are kept: a method registered twice under one name runs twice per event.
void AnimationEvents::Add(const std::string& name, bool (*matches)(Component&), Invoker invoke) {
  Methods().push_back(EventMethod{name, matches, std::move(invoke)});
}

bool AnimationEvents::Dispatch(GameObject& object, const AnimationEvent& event) {
  bool any = false;
  // Iterating over a copy of the list lets event methods add or remove components; the alive check
  // below skips those destroyed meanwhile.
  const std::vector<Component*> components = object.AllComponents();
  for (Component* component : components) {
    if (!Object::IsAlive(component)) continue;
    for (const EventMethod& method : Methods()) {
      if (method.name != event.functionName || !method.matches(*component)) continue;
      // Set before the call, so a matching receiver counts however its method ends.
      any = true;
      FrameLoop::Guard([&] { method.invoke(*component, event); });
    }
  }
  if (!any) {
    Debug::LogWarning("'" + object.name() + "' AnimationEvent '" + event.functionName + "' has no receiver!");
  }
  return any;
}

void AnimationEvents::Clear() { Methods().clear(); }

void AnimationTint::SetSink(Sink sink) { TintSink() = std::move(sink); }

void AnimationTint::Apply(GameObject& object, const Color& tint) {
  // Without an installed sink the tint is simply dropped.
  if (TintSink()) TintSink()(object, tint);
}

}  // namespace Engine
