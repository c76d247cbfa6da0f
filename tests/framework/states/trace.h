// Test states that write every notification they receive into one shared trace, in call order.
#pragma once

#include <string>
#include <vector>

#include "framework/foundation/runtime/stack_state_machine.h"
#include "framework/foundation/runtime/state_machine.h"

namespace StatesTest {

using Trace = std::vector<std::string>;

// Records notifications for any state base class: Base may be a plain state or a state component,
// and each override adds one line to the bound Trace. A line is the event followed by the state's
// name, such as "update 0.500000 A". The trace is borrowed, so it must outlive the calls; with a
// null trace nothing is recorded.
template <class Base>
class TracedState : public Base {
public:
  // AddComponent creates a state without arguments, so a component gets its trace and name later
  // through Bind.
  TracedState() = default;
  TracedState(Trace* trace, std::string name) { Bind(trace, std::move(name)); }
  void Bind(Trace* trace, std::string name) {
    trace_ = trace;
    name_ = std::move(name);
  }
  void OnEnter() override { Note("enter"); }
  void OnExit() override { Note("exit"); }
  void OnUpdate(float deltaTime) override { Note("update " + std::to_string(deltaTime)); }

  const std::string& name() const { return name_; }

protected:
  void Note(const std::string& what) {
    if (trace_ != nullptr) trace_->push_back(what + " " + name_);
  }

private:
  Trace* trace_ = nullptr;
  std::string name_;
};

template <class Base>
class TracedStackState : public Base {
public:
  TracedStackState() = default;
  TracedStackState(Trace* trace, std::string name) { Bind(trace, std::move(name)); }
  void Bind(Trace* trace, std::string name) {
    trace_ = trace;
    name_ = std::move(name);
  }
  void OnReset() override { Note("reset"); }
  void OnPush() override { Note("push"); }
  void OnPop() override { Note("pop"); }
  void OnSuspend() override { Note("suspend"); }
  void OnResume() override { Note("resume"); }
  void OnUpdate(float deltaTime) override { Note("update " + std::to_string(deltaTime)); }

  const std::string& name() const { return name_; }

private:
  void Note(const std::string& what) {
    if (trace_ != nullptr) trace_->push_back(what + " " + name_);
  }
  Trace* trace_ = nullptr;
  std::string name_;
};

inline std::string NameOf(const Zelvane::IState* state) {
  if (state == nullptr) return "none";
  // Matches traced plain states alone; a traced component or a nested machine gives "?".
  auto* traced = dynamic_cast<const TracedState<Zelvane::BaseState>*>(state);
  return traced != nullptr ? traced->name() : "?";
}

}  // namespace StatesTest
