// The animator stand-in: the state table from template fields, clip lengths, cross-fades, parameters driving
// transitions, clip events reaching registered methods, and the visible pose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/anim_registration.h"
#include "platform/anim/animator.h"
#include "platform/assets/json_reader.h"
#include "platform/assets/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"

namespace {

using Engine::Animator;

// Builds an animator from JSON template fields through the type registry, steps it in frames of
// 1/64 s and checks states, clip times, events and the object's scale. MakeCreature reads the
// fields with NoReferences, which rejects any reference to another object, so the template has to
// be complete in itself. Component types and clip events live in shared registries that SetUp
// fills before a creature is made. Clip events end in Wing, whose list shows which calls arrived.
class NoReferences : public Engine::ReadContext {
public:
  Engine::GameObject* ResolveObject(const Engine::JsonReader& at, const std::string&) override {
    at.Fail("no references here");
  }
};

// A creature's controller as a template would carry it.
const char* kCreatureFields = R"({
  "defaultState": "Indent",
  "states": [
    {"name": "Indent", "length": 1.0},
    {"name": "Fly", "length": 1.25, "loop": false, "scale": [1.5, 1.5, 1],
     "events": [{"time": 0.5, "functionName": "OnWing", "intParameter": 7}]},
    {"name": "Close_to_Open", "length": 0.5, "loop": false},
    {"name": "Empty", "length": 0.0}
  ],
  "parameters": [{"name": "open", "type": "Trigger"}, {"name": "speed", "type": "Float"},
                 {"name": "walking", "type": "Bool"}],
  "transitions": [
    {"from": "Any", "to": "Close_to_Open", "conditions": [{"parameter": "open", "mode": "If"}]},
    {"from": "Close_to_Open", "to": "Indent", "hasExitTime": true, "exitTime": 1.0, "duration": 0.25}
  ]
})";

class Wing : public Engine::MonoBehaviour {
public:
  // One entry per call with the event's integer, so the size also reveals an event that fired
  // twice.
  std::vector<int> beats;
};

class AnimatorTest : public ::testing::Test {
protected:
  // The component types must be registered before MakeCreature looks up "Animator" by name. The
  // events are cleared first because their registry is shared between tests.
  void SetUp() override {
    Engine::RegisterAnimComponents();
    Engine::AnimationEvents::Clear();
    Engine::AnimationEvents::Register<Wing>("OnWing", [](Wing& w, const Engine::AnimationEvent& e) {
      w.beats.push_back(e.intParameter);
    });
  }
  Animator* MakeCreature() {
    object = Engine::GameObject::Create("Bat");
    // Stays open until the function returns, so the fields are read inside the batch. The callers
    // find the default state playing without stepping a frame.
    Engine::CreationBatch batch;
    wing = object->AddComponent<Wing>();
    auto* animator = object->AddComponent<Animator>();
    const Engine::SerialisedType* type = Engine::TypeRegistry::FindComponent("Animator");
    EXPECT_NE(type, nullptr);
    NoReferences ctx;
    const Engine::Json json = Engine::Json::parse(kCreatureFields);
    type->fields->ReadAll(animator, Engine::JsonReader(json, "bat.json", "fields"), ctx, "Animator");
    return animator;
  }
  // 1/64 s has an exact binary form, so frame times add up without rounding: 64 frames are exactly
  // one second.
  void Frames(int n) { driver.Step(n, 1.0 / 64); }
  Engine::HeadlessDriver driver;
  Engine::GameObject* object = nullptr;
  Wing* wing = nullptr;
};

TEST_F(AnimatorTest, ClipsCarryTheirLengthsAndTheDefaultStatePlays) {
  Animator* animator = MakeCreature();
  ASSERT_NE(animator->FindClip("Fly"), nullptr);
  EXPECT_EQ(animator->FindClip("Fly")->length, 1.25f);
  EXPECT_EQ(animator->FindClip("Fly")->events.at(0).time, 0.5f);
  EXPECT_EQ(animator->FindClip("Missing"), nullptr);
  // The state of length zero counts as a clip as well.
  EXPECT_EQ(animator->animationClips().size(), 4u);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Indent"));
  Frames(96);
  const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  // 96 frames are 1.5 s on a clip of 1 s. The normalised time of a looping state is not wrapped,
  // so its whole part counts the finished loops.
  EXPECT_FLOAT_EQ(info.normalizedTime, 1.5f);
  EXPECT_EQ(info.length, 1.0f);
}

TEST_F(AnimatorTest, CrossFadeBlendsThePoseAndReportsBothStates) {
  Animator* animator = MakeCreature();
  // A fade of 0.25 s lasts 16 frames. Until it ends, the old state stays the current one and the
  // target is reported as the next.
  animator->CrossFade("Fly", 0.25f);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Indent"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Fly"));
  Frames(8);  // half the fade
  // Halfway between the object's own scale 1 and the 1.5 of Fly.
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.25f);
  Frames(8);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Fly"));
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.5f);
  // The clip ran from the start of the fade: 0.25 s of 1.25.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f);
  // A one-shot clip holds at its end; its event ran once, on the object's registered receiver.
  Frames(128);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
  EXPECT_EQ(wing->beats, std::vector<int>{7});
  // Playing a state that has no pose returns the object to its own scale.
  animator->Play("Indent");
  // No frame has been stepped since Play, so the pose has to change within the call.
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.0f);
}

TEST_F(AnimatorTest, TriggersAndExitTimesDriveTransitions) {
  Animator* animator = MakeCreature();
  animator->SetTrigger("open");
  // A trigger can be read like a boolean for as long as no transition has used it.
  EXPECT_TRUE(animator->GetBool("open"));
  Frames(1);
  // The transition from Any has no duration in the template, so one frame is enough to make its
  // target the current state.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Close_to_Open"));
  EXPECT_FALSE(animator->GetBool("open"));  // consumed
  // 32 frames are the clip's 0.5 s, and the exit time 1.0 means its end. The fade back takes
  // another 0.25 s, so the check accepts Indent as the next or as the current state.
  Frames(32);  // reaches its exit time and fades back
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Indent") ||
              animator->GetCurrentAnimatorStateInfo(0).IsName("Indent"));

  // This is a parameter of the template that happens to be called speed; it is separate from the
  // animator's own speed member.
  animator->SetFloat("speed", 2.5f);
  animator->SetBool("walking", true);
  EXPECT_EQ(animator->GetFloat("speed"), 2.5f);
  EXPECT_TRUE(animator->GetBool("walking"));
  animator->SetInteger("missing", 3);  // unknown: a warning, nothing else
  EXPECT_EQ(animator->GetInteger("missing"), 0);
}

TEST_F(AnimatorTest, SpeedAndEnabledControlProgress) {
  Animator* animator = MakeCreature();
  animator->speed = 0.5f;
  Frames(64);
  // One second at half speed covers half of the 1 s clip.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  // A disabled animator keeps its state and position, so another second leaves the value at 0.5.
  animator->SetEnabled(false);
  Frames(64);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

}  // namespace
