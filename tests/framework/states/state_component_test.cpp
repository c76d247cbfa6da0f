// The state machines as components: per-frame drive in each TimeMode, destroyed state components read as absent,
// and machines and event lists configured in a template.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/foundation/runtime/state_components.h"
#include "platform/assets/template.h"
#include "platform/assets/template_def.h"
#include "platform/assets/template_instantiate.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/ui/ui_registration.h"
#include "framework/states/trace.h"

namespace {

using StatesTest::Trace;
using TracedStateComponent = StatesTest::TracedState<Zelvane::BaseStateComponent>;
using TracedStackStateComponent = StatesTest::TracedStackState<Zelvane::BaseStackStateComponent>;

// Runs the flat and the stack state machine as components on game objects, with a headless driver
// supplying the frames. The tests hand states to a machine, step the driver or call the machine
// directly, and then read the accumulated state time, the trace written by the states or the
// active flag of a target object. SetUp registers the component types before each test body, so a
// body can add them from code or name them in template JSON. Frame times of 0.25 keep the expected
// sums easy to follow.
class StateComponentTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::Debug::SetQuiet(true);
    Zelvane::RegisterStateMachineComponents();
  }
  Engine::HeadlessDriver driver;
};

TEST_F(StateComponentTest, DefaultTimeModes) {
  EXPECT_EQ(Zelvane::StateMachineComponent<>().timeMode, Zelvane::TimeMode::Normal);
  EXPECT_EQ(Zelvane::StackStateMachineComponent<>().timeMode, Zelvane::TimeMode::Unscaled);
}

// At time scale 0 the stack machine (unscaled by default) keeps running while the flat machine's time stands still.
TEST_F(StateComponentTest, FrameDriveFollowsTheTimeMode) {
  Engine::GameObject* go = Engine::GameObject::Create("Machines");
  auto* flat = go->AddComponent<Zelvane::StateMachineComponent<>>();
  auto* stack = go->AddComponent<Zelvane::StackStateMachineComponent<>>();
  Trace trace;
  auto* state = go->AddComponent<TracedStackStateComponent>();
  state->Bind(&trace, "S");
  stack->PushState(state);

  // The flat machine has no state at all, yet its time still adds up: 4 frames of 0.25 give 1.0 on
  // both machines.
  driver.Step(4, 0.25);
  EXPECT_NEAR(flat->CurrentStateTimeDouble(), 1.0, 1e-6);
  EXPECT_NEAR(stack->CurrentStateTimeDouble(), 1.0, 1e-6);

  Engine::Time::SetTimeScale(0.0F);
  // With scaled time at a standstill, four more frames add 0 to the flat machine and 4 x 0.25 to
  // the stack machine, which goes from 1.0 to 2.0.
  driver.Step(4, 0.25);
  EXPECT_NEAR(flat->CurrentStateTimeDouble(), 1.0, 1e-6);
  EXPECT_NEAR(stack->CurrentStateTimeDouble(), 2.0, 1e-6);
  // The state is handed the unscaled frame time, not 0. The six decimals come from std::to_string,
  // so the text has to match exactly.
  EXPECT_EQ(trace.back(), "update 0.250000 S");

  // Switched modes swap the behaviour.
  flat->timeMode = Zelvane::TimeMode::Unscaled;
  stack->timeMode = Zelvane::TimeMode::Normal;
  // The scale is still 0, so the roles are now reversed: flat gains 2 x 0.25 and reaches 1.5,
  // while stack stays at 2.0. Changing the mode keeps the time gathered so far.
  driver.Step(2, 0.25);
  EXPECT_NEAR(flat->CurrentStateTimeDouble(), 1.5, 1e-6);
  EXPECT_NEAR(stack->CurrentStateTimeDouble(), 2.0, 1e-6);
}

// A state component destroyed while a machine holds it counts as absent: no call reaches freed memory.
TEST_F(StateComponentTest, DestroyedStateComponentsReadAsAbsent) {
  Engine::GameObject* go = Engine::GameObject::Create("Machine");
  auto* machine = go->AddComponent<Zelvane::StateMachineComponent<>>();
  Trace trace;
  Engine::GameObject* stateObject = Engine::GameObject::Create("State");
  auto* state = stateObject->AddComponent<TracedStateComponent>();
  state->Bind(&trace, "A");
  machine->SetCurrentState(state);
  Engine::Object::Destroy(stateObject);
  // No frame has run since Destroy, so the state's memory still exists here; the machine must
  // already report null for it.
  EXPECT_EQ(machine->CurrentState(), nullptr);
  driver.Step(2);  // the state's memory is freed at the end of the first frame
  // Clearing would normally call OnExit on the held state. The trace below has no "exit A", which
  // shows that the destroyed state is skipped.
  machine->SetCurrentState(nullptr);
  EXPECT_EQ(trace, (Trace{"enter A"}));

  auto* stack = go->AddComponent<Zelvane::StackStateMachineComponent<>>();
  Engine::GameObject* other = Engine::GameObject::Create("Other");
  auto* stackState = other->AddComponent<TracedStackStateComponent>();
  stackState->Bind(&trace, "B");
  stack->PushState(stackState);
  Engine::Object::DestroyImmediate(other);
  // The dead entry keeps its place in the stack and still counts; it merely reads as null.
  // PopState then removes it without a "pop B" in the trace.
  EXPECT_EQ(stack->StateCount(), 1);
  EXPECT_EQ(stack->CurrentState(), nullptr);
  stack->PopState();
  EXPECT_EQ(trace, (Trace{"enter A", "push B"}));
}

// Machines and state event lists configured in a template: the time mode and a persistent call to a method.
TEST_F(StateComponentTest, ConfiguredInATemplate) {
  Engine::UI::RegisterUIComponents();
  // Each timeMode is the opposite of that machine's default, so the checks below cannot pass on
  // untouched defaults. Panel starts inactive and Icon active, so that the first call on each
  // makes a visible change.
  const char* json = R"({
    "name": "Flow",
    "components": [
      {"type": "StateMachineComponent", "fields": {"timeMode": "Unscaled"}},
      {"type": "StackStateMachineComponent", "fields": {"timeMode": "Normal"}}
    ],
    "children": [
      {"name": "Menu", "components": [
        {"type": "StateComponent", "fields": {
          "onEnter": [{"target": "Menu/Panel", "method": "GameObject.SetActive", "bool": true}],
          "onExit": [{"target": "Menu/Panel", "method": "GameObject.SetActive", "bool": false}]}}],
       "children": [{"name": "Panel", "active": false}]},
      {"name": "Pause", "components": [
        {"type": "StackStateComponent", "fields": {
          "onSuspend": [{"target": "Pause/Icon", "method": "GameObject.SetActive", "bool": false}],
          "onResume": [{"target": "Pause/Icon", "method": "GameObject.SetActive", "bool": true}]}}],
       "children": [{"name": "Icon"}]}
    ]
  })";
  auto source = std::make_shared<Engine::Template>("Flow", "Flow");
  source->SetDef(Engine::CompileTemplateJson(Engine::Json::parse(json), "Flow.json", "Flow"));
  Engine::GameObject* root = Engine::InstantiateTemplate(source.get(), nullptr);
  ASSERT_NE(root, nullptr);

  auto* flat = root->GetComponent<Zelvane::StateMachineComponent<>>();
  auto* stack = root->GetComponent<Zelvane::StackStateMachineComponent<>>();
  ASSERT_NE(flat, nullptr);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(flat->timeMode, Zelvane::TimeMode::Unscaled);
  EXPECT_EQ(stack->timeMode, Zelvane::TimeMode::Normal);

  Engine::GameObject* panel = root->transform()->Find("Menu/Panel")->gameObject();
  auto* menu = root->transform()->Find("Menu")->gameObject()->GetComponent<Zelvane::StateComponent>();
  // Entering Menu runs its onEnter list, which activates Panel; clearing the state runs onExit and
  // deactivates it again.
  flat->SetCurrentState(menu);
  EXPECT_TRUE(panel->activeSelf());
  flat->SetCurrentState(nullptr);
  EXPECT_FALSE(panel->activeSelf());

  Engine::GameObject* icon = root->transform()->Find("Pause/Icon")->gameObject();
  auto* pause = root->transform()->Find("Pause")->gameObject()->GetComponent<Zelvane::StackStateComponent>();
  stack->PushState(pause);
  // A null entry on top is enough to suspend Pause, and popping it resumes Pause, so no second
  // state is needed.
  stack->PushState(nullptr);
  EXPECT_FALSE(icon->activeSelf());
  stack->PopState();
  EXPECT_TRUE(icon->activeSelf());
}

}  // namespace
