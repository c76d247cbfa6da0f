// The per-frame drive of the two placeable machines and the template registration of the state components.
#include "framework/foundation/runtime/state_components.h"

#include "platform/assets/component_registration.h"
#include "platform/engine/time.h"

namespace Zelvane {
namespace {

// Any value other than Unscaled reads the scaled time.
float FrameTime(TimeMode mode) {
  return mode == TimeMode::Unscaled ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
}

using DrivenStateMachine = StateMachineComponent<>;
using DrivenStackStateMachine = StackStateMachineComponent<>;

template <class T>
void DescribeStateEvents(Engine::FieldTable<T>& fields) {
  fields.Add("onEnter", &T::onEnter).Add("onExit", &T::onExit);
}

template <class T>
void DescribeStackStateEvents(Engine::FieldTable<T>& fields) {
  fields.Add("onPush", &T::onPush).Add("onPop", &T::onPop).Add("onSuspend", &T::onSuspend).Add("onResume", &T::onResume);
}

}  // namespace

// Passes the frame's time to the inherited OnUpdate, which adds it to the state's time before
// updating the state: with a frame time of 0.02, a state entered at 0 is updated with
// CurrentStateTime already at 0.02.
void StateMachineComponent<BaseStateComponent>::Update() { OnUpdate(FrameTime(timeMode)); }

// Only the top state receives the time; suspended states below it are not updated.
void StackStateMachineComponent<BaseStackStateComponent>::Update() { OnUpdate(FrameTime(timeMode)); }

// An empty body registers the type with no fields of its own to configure.
ZELVANE_COMPONENT(BaseBehaviour) {}
ZELVANE_COMPONENT(BaseStateComponent) {}
ZELVANE_COMPONENT(StateComponent) { DescribeStateEvents(fields); }
ZELVANE_COMPONENT(BaseStackStateComponent) {}
ZELVANE_COMPONENT(StackStateComponent) { DescribeStackStateEvents(fields); }

void RegisterStateMachineComponents() {
  ZELVANE_USE_COMPONENT(BaseBehaviour);
  ZELVANE_USE_COMPONENT(BaseStateComponent);
  ZELVANE_USE_COMPONENT(StateComponent);
  ZELVANE_USE_COMPONENT(BaseStackStateComponent);
  ZELVANE_USE_COMPONENT(StackStateComponent);
  // The machines' registered names are the class names without the template's empty argument list.
  Engine::Detail::RegisterComponent<DrivenStateMachine>(
      "StateMachineComponent", [](Engine::FieldTable<DrivenStateMachine>& fields) {
        // The mode is the only field offered to templates. The current state and its time are not,
        // so the first state has to be set in code.
        fields.Add("timeMode", &DrivenStateMachine::timeMode);
      });
  Engine::Detail::RegisterComponent<DrivenStackStateMachine>(
      "StackStateMachineComponent", [](Engine::FieldTable<DrivenStackStateMachine>& fields) {
        // Likewise only the mode: the stack starts empty and is filled through PushState.
        fields.Add("timeMode", &DrivenStackStateMachine::timeMode);
      });
}

}  // namespace Zelvane
