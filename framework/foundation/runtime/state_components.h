// The state machines as engine components, configurable in templates: states and machines placed on scene
// objects, and the two machines that drive themselves every frame in their TimeMode (the flat one in scaled time
// by default, the stack one in unscaled time).
#pragma once

#include "framework/foundation/runtime/stack_state_machine.h"
#include "framework/foundation/runtime/state_machine.h"
#include "framework/foundation/runtime/modes.h"
#include "platform/assets/field_codec.h"
#include "platform/engine/component.h"

namespace Zelvane {

// TimeMode by name in templates ("Normal", "Unscaled").
ZELVANE_ENUM(TimeMode, {"Normal", TimeMode::Normal}, {"Unscaled", TimeMode::Unscaled})

// The framework's base class for its engine components.
class BaseBehaviour : public Engine::MonoBehaviour {};

class BaseStateComponent : public BaseBehaviour, public IState {
public:
  void OnEnter() override {}
  void OnExit() override {}
  void OnUpdate(float deltaTime) override { (void)deltaTime; }
};

class StateComponent : public BasicEventState<BaseStateComponent> {};

// StateMachineComponent<T> holds states of type T; StateMachineComponent<> (over BaseStateComponent) is the
// placeable machine that also drives itself every frame.
template <class T = BaseStateComponent>
class StateMachineComponent : public BasicStateMachine<BaseStateComponent, T> {};

template <>
class StateMachineComponent<BaseStateComponent> : public BasicStateMachine<BaseStateComponent, BaseStateComponent> {
public:
  TimeMode timeMode = TimeMode::Normal;
  void Update() override;
};

class BaseStackStateComponent : public BaseBehaviour, public IStackState {
public:
  void OnReset() override {}
  void OnPush() override {}
  void OnPop() override {}
  void OnSuspend() override {}
  void OnResume() override {}
  void OnUpdate(float deltaTime) override { (void)deltaTime; }
};

class StackStateComponent : public BasicEventStackState<BaseStackStateComponent> {};

// StackStateMachineComponent<T> holds states of type T; StackStateMachineComponent<> (over
// BaseStackStateComponent) is the placeable machine that also drives itself every frame.
template <class T = BaseStackStateComponent>
class StackStateMachineComponent : public BasicStackStateMachine<BaseStackStateComponent, T> {};

template <>
class StackStateMachineComponent<BaseStackStateComponent>
    : public BasicStackStateMachine<BaseStackStateComponent, BaseStackStateComponent> {
public:
  TimeMode timeMode = TimeMode::Unscaled;
  void Update() override;
};

// Registers the placeable component types above for templates by their names ("StateComponent",
// "StateMachineComponent", ...), with their event lists and timeMode fields.
void RegisterStateMachineComponents();

}  // namespace Zelvane
