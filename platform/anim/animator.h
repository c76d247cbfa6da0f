// Animator: a small state machine read from template data. Each state is a clip with a length, a loop flag,
// timed events and a simple visible pose (a scale factor and a tint) that the object shows while the state
// plays. Parameters (float, int, bool, trigger) drive transitions with optional exit times; Play switches at
// once, CrossFade blends the poses over a duration in seconds. Clip events call methods registered by name for
// component types (AnimationEvents::Register).
#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/assets/field_table.h"
#include "platform/engine/component.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace Engine {

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

// A state's clip as the game sees it: name, length in seconds and events.
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  std::vector<AnimationEvent> events;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = true;
  float speed = 1.0f;
  std::vector<AnimationEvent> events;
  Vector3 scale{1.0f, 1.0f, 1.0f};  // multiplies the object's local scale while the state shows
  Color tint{1.0f, 1.0f, 1.0f, 1.0f};
};

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
ZELVANE_ENUM(AnimatorControllerParameterType, {"Float", AnimatorControllerParameterType::Float},
             {"Int", AnimatorControllerParameterType::Int}, {"Bool", AnimatorControllerParameterType::Bool},
             {"Trigger", AnimatorControllerParameterType::Trigger})

struct AnimatorParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
ZELVANE_ENUM(AnimatorConditionMode, {"If", AnimatorConditionMode::If}, {"IfNot", AnimatorConditionMode::IfNot},
             {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
             {"Equals", AnimatorConditionMode::Equals}, {"NotEqual", AnimatorConditionMode::NotEqual})

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

// From a state (empty or "Any" for any state) to another, when every condition holds and, with an exit
// time, once the source's normalized time reached it.
struct AnimatorTransition {
  std::string from;
  std::string to;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;  // cross-fade seconds
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0.0f;  // loops count up: 1.5 is half-way through the second loop
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;
  bool IsName(const std::string& stateName) const { return !name.empty() && name == stateName; }
};

class Animator : public MonoBehaviour {
public:
  // Template data; set before Awake (the template loader does).
  std::vector<AnimatorState> states;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // the first state when empty
  float speed = 1.0f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Switches to the state now (from normalizedTime of its clip). An unknown name logs a warning.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
  // Blends from the current pose to the state over `duration` seconds; the state's clip starts at once.
  void CrossFade(const std::string& stateName, float duration, int layer = -1, float normalizedTime = 0.0f);
  void CrossFadeInFixedTime(const std::string& stateName, float duration, int layer = -1) {
    CrossFade(stateName, duration, layer);
  }

  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetBool(const std::string& name, bool value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool GetBool(const std::string& name) const;

  // Layer 0 only. During a cross-fade the current state is the one faded from, the next one the target.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const { (void)layer; return fading_; }

  // The clips of the controller, one per state, named after it.
  const std::vector<AnimationClip>& animationClips() const noexcept { return clips_; }
  const AnimationClip* FindClip(const std::string& name) const;

  // Advances by deltaTime (times `speed`): events, transitions, the pose. Update calls it with the frame's
  // scaled time.
  void Advance(float deltaTime);

private:
  struct ParamValue {
    AnimatorControllerParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  ParamValue* FindParam(const std::string& name, AnimatorControllerParameterType type);
  const ParamValue* FindParam(const std::string& name) const;
  int FindState(const std::string& name) const;
  void Enter(int state, float normalizedTime);
  void FireEvents(const AnimatorState& state, float from, float to);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  void ApplyPose();

  std::vector<AnimationClip> clips_;
  std::vector<std::pair<std::string, ParamValue>> params_;
  int current_ = -1;
  int previous_ = -1;
  float time_ = 0.0f;          // seconds into the current state
  float previousTime_ = 0.0f;
  bool fading_ = false;
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  bool poseCaptured_ = false;
  bool hasPose_ = false;
  Vector3 baseScale_{1.0f, 1.0f, 1.0f};
  Vector3 lastPoseScale_{1.0f, 1.0f, 1.0f};
};

// The methods clip events may call, per component type: Register<T>("OnFootstep", fn) makes every component
// of type T (or derived) on the animated object receive events named "OnFootstep".
class AnimationEvents {
public:
  using Invoker = std::function<void(Component&, const AnimationEvent&)>;
  template <class T>
  static void Register(const std::string& functionName, std::function<void(T&, const AnimationEvent&)> method) {
    Add(functionName, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
        [method = std::move(method)](Component& c, const AnimationEvent& e) { method(dynamic_cast<T&>(c), e); });
  }
  // Calls the registered methods named like the event on the object's components; true when any ran. An event
  // no component receives is logged as a warning.
  static bool Dispatch(GameObject& object, const AnimationEvent& event);
  static void Clear();

private:
  static void Add(const std::string& name, bool (*matches)(Component&), Invoker invoke);
};

// Where poses put their tint: the renderer installs a sink that colours the object's sprite (none headless).
class AnimationTint {
public:
  using Sink = std::function<void(GameObject&, const Color&)>;
  static void SetSink(Sink sink);
  static void Apply(GameObject& object, const Color& tint);
};

void DescribeFields(FieldTable<AnimationEvent>& fields);
void DescribeFields(FieldTable<AnimatorState>& fields);
void DescribeFields(FieldTable<AnimatorParameter>& fields);
void DescribeFields(FieldTable<AnimatorCondition>& fields);
void DescribeFields(FieldTable<AnimatorTransition>& fields);

}  // namespace Engine
