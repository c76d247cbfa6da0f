// Stack state machines: a stack of states whose top is active, with push, pop, suspend, resume and reset
// notifications. The plain machine and its component twin (state_components.h) share BasicStackStateMachine.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "framework/foundation/runtime/state_events.h"
#include "framework/foundation/runtime/state_handle.h"

namespace Zelvane {

class IStackState {
public:
  virtual ~IStackState() = default;
  virtual void OnReset() = 0;
  virtual void OnPush() = 0;
  virtual void OnPop() = 0;
  virtual void OnSuspend() = 0;
  virtual void OnResume() = 0;
  virtual void OnUpdate(float deltaTime) = 0;
};

class BaseStackState : public IStackState {
public:
  void OnReset() override {}
  void OnPush() override {}
  void OnPop() override {}
  void OnSuspend() override {}
  void OnResume() override {}
  void OnUpdate(float deltaTime) override { (void)deltaTime; }
};

// A stack state that raises its push, pop, suspend and resume event lists.
template <class Base>
class BasicEventStackState : public Base {
public:
  StateEventList onPush;
  StateEventList onPop;
  StateEventList onSuspend;
  StateEventList onResume;

  StateEventAccessor OnPushEvent() { return StateEventAccessor(onPush); }
  StateEventAccessor OnPopEvent() { return StateEventAccessor(onPop); }
  StateEventAccessor OnSuspendEvent() { return StateEventAccessor(onSuspend); }
  StateEventAccessor OnResumeEvent() { return StateEventAccessor(onResume); }

  void OnPush() override { onPush.Invoke(); }
  void OnPop() override { onPop.Invoke(); }
  void OnSuspend() override { onSuspend.Invoke(); }
  void OnResume() override { onResume.Invoke(); }
};

class StackState : public BasicEventStackState<BaseStackState> {};

// The stack machine over any base that is an IStackState. Indices count from the bottom (0); reading outside the
// stack raises System::ArgumentOutOfRangeException "index", as a list does.
template <class Base, class T>
class BasicStackStateMachine : public Base {
  static_assert(std::is_base_of_v<IStackState, T>, "the states of a stack state machine are IStackStates");

public:
  BasicStackStateMachine() { _states.reserve(4); }

  int StateCount() const noexcept { return static_cast<int>(_states.size()); }
  // The top state.
  T* CurrentState() const { return GetState(StateCount() - 1); }
  // The state below the top.
  T* UnderState() const { return GetState(StateCount() - 2); }
  T* GetState(int index) const {
    if (index < 0 || index >= StateCount()) Detail::ThrowStateIndexOutOfRange();
    return _states[static_cast<std::size_t>(index)].Get();
  }

  // Suspends the old top, puts the new state on top with the time at 0, pushes it, then reports it.
  void PushState(T* newState) {
    if (!_states.empty()) {
      if (T* top = _states.back().Get()) top->OnSuspend();
    }
    _currentStateTime = 0.0;
    _states.emplace_back(newState);
    T* pushed = _states.back().Get();
    if (pushed != nullptr) pushed->OnPush();
    StatePushed(pushed);
  }

  // Pops the top, removes it with the time at 0, resumes the new top, then reports the popped state.
  void PopState() {
    T* popped = CurrentState();
    if (popped != nullptr) popped->OnPop();
    RemoveTop();
    _currentStateTime = 0.0;
    if (!_states.empty()) {
      if (T* top = _states.back().Get()) top->OnResume();
    }
    StatePopped(popped);
  }

  void PopStates(int count) {
    for (int i = 0; i < count; ++i) PopState();
  }
  void PopAllStates() { PopStates(StateCount()); }

  // Resets and removes every state from the top down, without pop or resume notifications.
  void ResetStack() {
    while (!_states.empty()) {
      if (T* top = _states.back().Get()) top->OnReset();
      RemoveTop();
    }
    _currentStateTime = 0.0;
  }

  float CurrentStateTime() const noexcept { return static_cast<float>(_currentStateTime); }
  double CurrentStateTimeDouble() const noexcept { return _currentStateTime; }

  void OnReset() override { ResetStack(); }

  // Only the top state is updated.
  void OnUpdate(float deltaTime) override {
    _currentStateTime += deltaTime;
    if (!_states.empty()) {
      if (T* top = _states.back().Get()) top->OnUpdate(deltaTime);
    }
  }

  virtual void StatePopped(T* poppedState) { (void)poppedState; }
  virtual void StatePushed(T* pushedState) { (void)pushedState; }

protected:
  std::vector<Detail::StateHandle<T>> _states;
  double _currentStateTime = 0.0;

private:
  // A notification may have changed the stack; an empty one has no top to remove.
  void RemoveTop() {
    if (_states.empty()) Detail::ThrowStateIndexOutOfRange();
    _states.pop_back();
  }
};

template <class T>
class StackStateMachine : public BasicStackStateMachine<BaseStackState, T> {};

}  // namespace Zelvane
