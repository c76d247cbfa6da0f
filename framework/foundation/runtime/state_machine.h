// Flat state machines: one current state, switched with exit and enter notifications. The plain machine and its
// component twin (state_components.h) share BasicStateMachine; a machine is itself a state, so machines nest.
#pragma once

#include <type_traits>

#include "framework/foundation/runtime/state_events.h"
#include "framework/foundation/runtime/state_handle.h"

namespace Zelvane {

class IState {
public:
  virtual ~IState() = default;
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;
  virtual void OnUpdate(float deltaTime) = 0;
};

class BaseState : public IState {
public:
  void OnEnter() override {}
  void OnExit() override {}
  void OnUpdate(float deltaTime) override { (void)deltaTime; }
};

// A state that raises its enter and exit event lists.
template <class Base>
class BasicEventState : public Base {
public:
  StateEventList onEnter;
  StateEventList onExit;

  StateEventAccessor OnEnterEvent() { return StateEventAccessor(onEnter); }
  StateEventAccessor OnExitEvent() { return StateEventAccessor(onExit); }

  void OnEnter() override { onEnter.Invoke(); }
  void OnExit() override { onExit.Invoke(); }
};

class State : public BasicEventState<BaseState> {};

// The flat machine over any base that is an IState.
template <class Base, class T>
class BasicStateMachine : public Base {
  static_assert(std::is_base_of_v<IState, T>, "the states of a state machine are IStates");

public:
  T* CurrentState() const noexcept { return _currentState.Get(); }

  // Exits the current state, stores the new one with its time at 0, enters it, then reports the change. Setting
  // the same state again exits and enters it again.
  void SetCurrentState(T* newState) {
    T* last = _currentState.Get();
    if (last != nullptr) last->OnExit();
    _currentState = Detail::StateHandle<T>(newState);
    _currentStateTime = 0.0;
    T* current = _currentState.Get();
    if (current != nullptr) current->OnEnter();
    StateChanged(last, current);
  }

  float CurrentStateTime() const noexcept { return static_cast<float>(_currentStateTime); }
  double CurrentStateTimeDouble() const noexcept { return _currentStateTime; }

  void OnUpdate(float deltaTime) override {
    _currentStateTime += deltaTime;
    T* current = _currentState.Get();
    if (current != nullptr) current->OnUpdate(deltaTime);
  }

  // Called after every switch, with null for an absent side.
  virtual void StateChanged(T* lastState, T* currentState) {
    (void)lastState;
    (void)currentState;
  }

protected:
  Detail::StateHandle<T> _currentState;
  double _currentStateTime = 0.0;
};

template <class T>
class StateMachine : public BasicStateMachine<BaseState, T> {};

}  // namespace Zelvane
