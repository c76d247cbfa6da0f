// Press motions: what each motion kind does to the affected transform while the button is held and after the
// release, with the second data set for a button that is not interactable; a second press, another affected
// object, and a disable or destruction in the middle of a motion.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "tests/framework/ui_button/button_fixture.h"

namespace UIButtonTest {
namespace {

constexpr float kSkip = std::numeric_limits<float>::quiet_NaN();
const Engine::Vector3 kRest{2.0F, 2.0F, 1.5F};

class MotionTest : public ButtonTest {
protected:
  void SetUp() override {
    ButtonTest::SetUp();
    Rest(*button);
  }
  // A resting scale of (2, 2, 1.5): the motions scale x and y by the data set's factor and keep z.
  static void Rest(UIButton& b) {
    b.transform()->SetLocalScale(kRest);
    b.SetDefaultScale(kRest);
    b.isMotion = true;
  }
  // Steps `frames` frames and returns the x scale after each; every z seen must be the resting z.
  std::vector<float> Sample(int frames) {
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
      Step();
      xs.push_back(Scale().x);
      EXPECT_FLOAT_EQ(Scale().z, kRest.z);
      EXPECT_FLOAT_EQ(Scale().y, Scale().x);
    }
    return xs;
  }
  // The sample farthest from the resting x.
  static float Extreme(const std::vector<float>& xs) {
    float best = kRest.x;
    for (float x : xs) {
      if (std::fabs(x - kRest.x) > std::fabs(best - kRest.x)) best = x;
    }
    return best;
  }
};

struct MotionCase {
  std::string name;
  std::function<void(UIButton&)> configure;
  float holdExtreme, holdEnd, releaseExtreme;
};

TEST_F(MotionTest, EachMotionKindWhileHeldAndAfterRelease) {
  auto with = [](EButtonMotion motion) { return [motion](UIButton& b) { b.motionData.motion = motion; }; };
  const float pressed = kRest.x * 0.92F;
  const std::vector<MotionCase> cases = {
      {"Immediate", with(EButtonMotion::Immediate), pressed, pressed, kRest.x},
      {"Normal", with(EButtonMotion::Normal), pressed, pressed, kSkip},
      {"Uniform (default)", [](UIButton&) {}, pressed, kRest.x, kRest.x},
      {"Late", with(EButtonMotion::Late), kRest.x, kRest.x, pressed},
      {"no motion", [](UIButton& b) { b.isMotion = false; }, kRest.x, kRest.x, kRest.x},
      {"not interactable, first set", [](UIButton& b) { b.SetInteractable(false); }, pressed, kRest.x, kRest.x},
      {"not interactable, second set",
       [](UIButton& b) {
         b.SetInteractable(false);
         b.isMotionUnableInteract = true;
       },
       kRest.x, kRest.x, kRest.x * 1.15F},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    button->gameObject()->SetActive(false);
    button = MakeButton(c.name.c_str(), 100, 100);
    Rest(*button);
    c.configure(*button);
    Down();
    const std::vector<float> hold = Sample(8);  // 0.5 s held
    EXPECT_NEAR(Extreme(hold), c.holdExtreme, 0.01F);
    EXPECT_NEAR(hold.back(), c.holdEnd, 0.01F);
    Up();
    const std::vector<float> release = Sample(8);
    if (!std::isnan(c.releaseExtreme)) {
      EXPECT_NEAR(Extreme(release), c.releaseExtreme, 0.01F);
    }
    EXPECT_NEAR(release.back(), kRest.x, 1e-4F);
  }
}

TEST_F(MotionTest, SecondPressWaitsForItsOwnDownHalf) {
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    Down();
    const std::vector<float> hold = Sample(8);
    // The pressed scale is reached before the way back starts, on every press.
    EXPECT_NEAR(Extreme(hold), kRest.x * 0.92F, 0.01F);
    EXPECT_NEAR(hold.back(), kRest.x, 1e-4F);
    Up();
  }
}

TEST_F(MotionTest, MotionsScaleTheAffectObjectWhenNotSelf) {
  Engine::GameObject* arrow = Engine::GameObject::Create("Arrow", button->transform());
  arrow->transform()->SetLocalScale({1, 1, 1});
  button->isAffectToSelf = false;
  button->affectObject = Engine::Ref<Engine::Transform>(arrow->transform());
  button->SetDefaultScale({1, 1, 1});
  button->motionData.motion = EButtonMotion::Immediate;
  EXPECT_EQ(button->AffectObject(), arrow->transform());
  Down();
  EXPECT_FLOAT_EQ(arrow->transform()->localScale().x, 0.92F);
  EXPECT_FLOAT_EQ(arrow->transform()->localScale().z, 1.0F);
  EXPECT_FLOAT_EQ(Scale().x, kRest.x);
  Up();
  EXPECT_FLOAT_EQ(arrow->transform()->localScale().x, 1.0F);
}

TEST_F(MotionTest, DisableDuringTheLockRestoresInteractableAndRestingScale) {
  button->allowMultipleClick = false;
  button->timeDisableButton = 1.0F;
  button->motionData.motion = EButtonMotion::Normal;
  button->motionData.durationDown = 0.5F;
  Tap();
  Step(8);
  ASSERT_FALSE(button->interactable());
  Down();  // held while locked: the motion still runs
  Step(2);
  ASSERT_LT(Scale().x, kRest.x);
  button->gameObject()->SetActive(false);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(Scale(), kRest);
  Step(12);  // neither the lock nor the cut-off motion comes back
  Up();
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(Scale(), kRest);
  button->gameObject()->SetActive(true);
  Step();
  Tap();
  EXPECT_EQ(counts.click, 2);
}

TEST_F(MotionTest, DestroyingTheButtonMidMotionIsSafe) {
  for (bool self : {true, false}) {
    SCOPED_TRACE(self ? "own graphic" : "other object");
    button->gameObject()->SetActive(false);
    button = MakeButton("Doomed", 100, 100);
    Rest(*button);
    Engine::GameObject* other = Engine::GameObject::Create("Other", canvas->transform());
    if (!self) {
      button->isAffectToSelf = false;
      button->affectObject = Engine::Ref<Engine::Transform>(other->transform());
      button->SetDefaultScale({1, 1, 1});
    }
    Down();
    Step();
    Engine::Object::Destroy(button->gameObject());
    Step(10);
    if (!self) {
      EXPECT_LE(other->transform()->localScale().x, 1.0F);
    }
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0U);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0U);
    button = MakeButton("Next", 100, 100);
  }
}

}  // namespace
}  // namespace UIButtonTest
