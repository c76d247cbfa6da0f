// The plain flat and stack machines: notification order, state time, nesting and the index errors.
#include <gtest/gtest.h>

#include "framework/foundation/runtime/stack_state_machine.h"
#include "framework/foundation/runtime/state_machine.h"
#include "platform/system/exceptions.h"
#include "framework/states/trace.h"

namespace {

using StatesTest::Trace;
using FlatState = StatesTest::TracedState<Zelvane::BaseState>;
using StackState = StatesTest::TracedStackState<Zelvane::BaseStackState>;

// Checks the machines without an engine: the tests call SetCurrentState, PushState, PopState and
// OnUpdate by hand and inspect the results. The traced states and the two machine subclasses here
// append to one Trace, so a single list shows how a state's notifications interleave with the
// machine's own hooks. In those lists the hook comes last, after the states concerned have been
// told. The lists are compared whole, so an extra, missing or reordered call fails the test.
class TracedMachine : public Zelvane::StateMachine<Zelvane::IState> {
public:
  explicit TracedMachine(Trace* trace) : trace_(trace) {}
  void StateChanged(Zelvane::IState* last, Zelvane::IState* current) override {
    trace_->push_back("changed " + StatesTest::NameOf(last) + " -> " + StatesTest::NameOf(current));
  }

private:
  Trace* trace_;
};

class TracedStackMachine : public Zelvane::StackStateMachine<Zelvane::IStackState> {
public:
  explicit TracedStackMachine(Trace* trace) : trace_(trace) {}
  void StatePushed(Zelvane::IStackState* state) override { trace_->push_back("pushed " + Name(state)); }
  void StatePopped(Zelvane::IStackState* state) override { trace_->push_back("popped " + Name(state)); }

private:
  static std::string Name(Zelvane::IStackState* state) {
    // The hook receives the interface alone, so the cast recovers the traced type. A null entry
    // and a state of another type both give "none".
    auto* traced = dynamic_cast<StackState*>(state);
    return traced != nullptr ? traced->name() : "none";
  }
  Trace* trace_;
};

TEST(StateMachineTest, SwitchingExitsEntersReportsAndResetsTime) {
  Trace trace;
  FlatState a(&trace, "A"), b(&trace, "B");
  TracedMachine machine(&trace);
  machine.SetCurrentState(&a);
  machine.OnUpdate(0.5F);
  EXPECT_FLOAT_EQ(machine.CurrentStateTime(), 0.5F);
  machine.SetCurrentState(&b);
  EXPECT_EQ(machine.CurrentState(), &b);
  // Exact zero, since the 0.5 gathered in A must not carry over into B.
  EXPECT_EQ(machine.CurrentStateTimeDouble(), 0.0);
  // Setting the same state again exits and enters it again; clearing exits without entering.
  machine.SetCurrentState(&b);
  machine.SetCurrentState(nullptr);
  EXPECT_EQ(trace, (Trace{"enter A", "changed none -> A", "update 0.500000 A", "exit A", "enter B", "changed A -> B",
                          "exit B", "enter B", "changed B -> B", "exit B", "changed B -> none"}));
}

TEST(StateMachineTest, UpdateAddsTimeAndReachesOnlyTheCurrentState) {
  Trace trace;
  FlatState a(&trace, "A");
  Zelvane::StateMachine<Zelvane::IState> machine;
  machine.OnUpdate(1.0F);  // no state: only the time advances
  EXPECT_FLOAT_EQ(machine.CurrentStateTime(), 1.0F);
  machine.SetCurrentState(&a);
  machine.OnUpdate(0.25F);
  machine.OnUpdate(0.25F);
  // 0.5 and not 1.5: setting the state discarded the 1.0 gathered while the machine was empty.
  EXPECT_DOUBLE_EQ(machine.CurrentStateTimeDouble(), 0.5);
  EXPECT_EQ(trace, (Trace{"enter A", "update 0.250000 A", "update 0.250000 A"}));
}

TEST(StateMachineTest, MachinesNestAsStates) {
  Trace trace;
  FlatState inner(&trace, "inner");
  Zelvane::StateMachine<Zelvane::IState> child;
  child.SetCurrentState(&inner);
  Zelvane::StateMachine<Zelvane::IState> parent;
  // A machine is itself a state, so the parent's update passes through child to inner, and child's
  // own time advances too. Entering child does not enter inner a second time, as the trace shows.
  parent.SetCurrentState(&child);
  parent.OnUpdate(0.1F);
  EXPECT_FLOAT_EQ(child.CurrentStateTime(), 0.1F);
  EXPECT_EQ(trace, (Trace{"enter inner", "update 0.100000 inner"}));
}

TEST(StateMachineTest, EventStateRaisesItsListsAndRemovalIsByIdentity) {
  int enters = 0, exits = 0;
  Zelvane::State state;
  // Kept in a variable because removal goes by identity: the -= further down needs the very
  // delegate that was added.
  System::Delegate<void()> onEnter([&] { ++enters; });
  state.OnEnterEvent() += onEnter;
  state.OnExitEvent().Add([&] { ++exits; });
  state.OnExitEvent().Remove(System::Delegate<void()>([] {}));  // never added: nothing happens
  Zelvane::StateMachine<Zelvane::State> machine;
  machine.SetCurrentState(&state);
  machine.SetCurrentState(nullptr);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  state.OnEnterEvent() -= onEnter;
  machine.SetCurrentState(&state);
  EXPECT_EQ(enters, 1);
}

TEST(StackStateMachineTest, PushSuspendsThenPopResumes) {
  Trace trace;
  StackState a(&trace, "A"), b(&trace, "B");
  TracedStackMachine machine(&trace);
  machine.PushState(&a);
  machine.OnUpdate(1.0F);
  machine.PushState(&b);
  // Pushing restarts the state time, so the 1.0 gathered under A is gone.
  EXPECT_EQ(machine.CurrentStateTime(), 0.0F);
  EXPECT_EQ(machine.StateCount(), 2);
  EXPECT_EQ(machine.CurrentState(), &b);
  EXPECT_EQ(machine.UnderState(), &a);
  // Index 0 is the bottom of the stack, the state pushed first.
  EXPECT_EQ(machine.GetState(0), &a);
  machine.OnUpdate(0.5F);  // only the top is updated
  machine.PopState();
  EXPECT_EQ(machine.CurrentState(), &a);
  // On a pop, the state below is resumed before the machine's StatePopped hook runs, so "popped B"
  // follows "resume A".
  EXPECT_EQ(trace, (Trace{"push A", "pushed A", "update 1.000000 A", "suspend A", "push B", "pushed B",
                          "update 0.500000 B", "pop B", "resume A", "popped B"}));
}

TEST(StackStateMachineTest, ResetStackResetsTopDownWithoutPopEvents) {
  Trace trace;
  StackState bottom(&trace, "bottom"), middle(&trace, "middle"), top(&trace, "top");
  TracedStackMachine machine(&trace);
  machine.PushState(&bottom);
  machine.PushState(&middle);
  machine.PushState(&top);
  machine.OnUpdate(2.0F);
  // Drops the push and update entries, leaving just what the reset itself writes.
  trace.clear();
  machine.OnReset();  // a stack machine's own reset empties it the same way
  EXPECT_EQ(trace, (Trace{"reset top", "reset middle", "reset bottom"}));
  EXPECT_EQ(machine.StateCount(), 0);
  EXPECT_EQ(machine.CurrentStateTimeDouble(), 0.0);
}

TEST(StackStateMachineTest, PopStatesCountsAndNullEntries) {
  Trace trace;
  StackState a(&trace, "A");
  TracedStackMachine machine(&trace);
  machine.PushState(&a);
  machine.PushState(nullptr);  // an empty entry is kept and skipped by the notifications
  machine.PushState(nullptr);
  // Counts of zero or less pop nothing, so all three entries remain.
  machine.PopStates(0);
  machine.PopStates(-2);
  EXPECT_EQ(machine.StateCount(), 3);
  machine.PopStates(1);
  EXPECT_EQ(machine.StateCount(), 2);
  machine.PopAllStates();
  EXPECT_EQ(machine.StateCount(), 0);
  // "suspend A" appears once, because the second null was pushed onto a null top. Likewise,
  // popping the upper null resumes nobody, and popping the lower one resumes A. PopAllStates goes
  // entry by entry, which is why A is resumed just before it is popped itself.
  EXPECT_EQ(trace, (Trace{"push A", "pushed A", "suspend A", "pushed none", "pushed none", "popped none",
                          "resume A", "popped none", "pop A", "popped A"}));
}

TEST(StackStateMachineTest, ReadingOutsideTheStackIsAnIndexError) {
  StackState a(nullptr, "A");
  Zelvane::StackStateMachine<Zelvane::IStackState> machine;
  // Catches by hand instead of using EXPECT_THROW, because the parameter name inside the error is
  // checked as well.
  const auto expectIndexError = [](auto&& fn) {
    try {
      fn();
      ADD_FAILURE() << "no error";
    } catch (const System::ArgumentOutOfRangeException& error) {
      EXPECT_EQ(error.ParamName(), "index");
    }
  };
  expectIndexError([&] { machine.PopState(); });
  expectIndexError([&] { (void)machine.CurrentState(); });
  machine.PushState(&a);
  // With one entry there is nothing below the top, and the valid indices end at 0, so 1 and -1 are
  // refused as well.
  expectIndexError([&] { (void)machine.UnderState(); });
  expectIndexError([&] { (void)machine.GetState(1); });
  expectIndexError([&] { (void)machine.GetState(-1); });
  EXPECT_EQ(machine.StateCount(), 1);
}

// A state that fails in a notification lets the error through, after the bookkeeping before that point.
TEST(StackStateMachineTest, FailingNotificationPropagates) {
  struct FailingOnResume : Zelvane::BaseStackState {
    void OnResume() override { throw System::InvalidOperationException("resume failed"); }
  } failing;
  StackState top(nullptr, "top");
  Zelvane::StackStateMachine<Zelvane::IStackState> machine;
  machine.PushState(&failing);
  machine.PushState(&top);
  // Popping top makes failing the current state and calls its OnResume, whose error leaves
  // PopState uncaught.
  EXPECT_THROW(machine.PopState(), System::InvalidOperationException);
  EXPECT_EQ(machine.StateCount(), 1);  // the top was already removed
  EXPECT_EQ(machine.CurrentState(), &failing);
}

// A state that empties the machine while it is being popped leaves no top to remove: an index error, no crash.
TEST(StackStateMachineTest, NotificationThatEmptiesTheStack) {
  Zelvane::StackStateMachine<Zelvane::IStackState> machine;
  struct Clearing : Zelvane::BaseStackState {
    Zelvane::StackStateMachine<Zelvane::IStackState>* owner = nullptr;
    void OnPop() override { owner->ResetStack(); }
  } clearing;
  // OnPop reaches back into the machine through this pointer, so it must be set before the state
  // is popped.
  clearing.owner = &machine;
  machine.PushState(&clearing);
  EXPECT_THROW(machine.PopState(), System::ArgumentOutOfRangeException);
  EXPECT_EQ(machine.StateCount(), 0);
}

}  // namespace
