// Patrols and their limits, the bat's two motions, the spider's jumps, the tentacle's exit and the attacking
// creature's sight (the nearest hit decides).
#include <algorithm>

#include "game/gameplay/creatures/attack_enemy.h"
#include "game/gameplay/creatures/enemy.h"
#include "game/gameplay/creatures/tentacle.h"
#include "hazard_fixture.h"
#include "platform/anim/animator.h"

namespace {
// These tests put one creature component on a bare object, step the engine at 50 frames per second
// and compare position, scale, animation, log and sounds with worked-out values. The position is
// set before the component is added, because patrol limits are measured from where the creature
// starts. Tests then fill in the component's fields before the first step, which is when the
// creature begins to act on them. Several creatures may share a scene, kept apart by x or y.
template <class T>
T* MakeCreature(Engine::Vector3 at) {
  auto* object = Engine::GameObject::Create("Creature", nullptr);
  object->transform()->SetPosition(at);
  return object->AddComponent<T>();
}
}  // namespace

TEST_F(HazardTest, PatrolFirstWalksTowardsMinusXAndTurnsAtItsBounds) {
  auto* enemy = MakeCreature<Enemy>({1, 0, 0});
  Step();
  // The limits lie 2 units either side of the start: 1 - 2 = -1 and 1 + 2 = 3.
  EXPECT_FLOAT_EQ(enemy->leftLimit, -1.0f);
  EXPECT_FLOAT_EQ(enemy->rightLimit, 3.0f);
  Step();
  EXPECT_LT(enemy->transform()->position().x, 1.0f);
  EXPECT_FLOAT_EQ(enemy->transform()->localScale().z, 1.0f);
  float lowest = 1.0f, highest = 1.0f;
  bool turnedAt = false;
  // 20 s at 0.5 units per second cover 10 units: 2 to the left bound, 4 to the right and 4 back,
  // so both bounds are met.
  for (int frame = 0; frame < 50 * 20; ++frame) {
    Step();
    const float x = enemy->transform()->position().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
    // The flag is false on the way to -x and becomes true at the lower bound, so it marks the walk
    // towards +x. Only the first turn is timed.
    if (!turnedAt && enemy->left) {
      turnedAt = true;
      EXPECT_NEAR(frame / 50.0f, 4.0f, 0.1f) << "2 units at half of speed 1 take 4 s";
      Step();
      EXPECT_FLOAT_EQ(enemy->transform()->localScale().z, -1.0f) << "faces +x";
    }
  }
  // One frame moves 0.01 units, the most a creature may pass a bound before it turns; the accepted
  // range is therefore -1.01 to 3.01 plus rounding.
  const float frameMove = 0.5f / 50.0f;
  EXPECT_GE(lowest, -1.0f - frameMove - 1e-4f);
  EXPECT_LE(highest, 3.0f + frameMove + 1e-4f);
  // The other half of the check: the creature must really reach each bound, not turn early.
  EXPECT_LT(lowest, -1.0f + 1e-3f);
  EXPECT_GT(highest, 3.0f - 1e-3f);
}

TEST_F(HazardTest, BatValueZeroPatrolsHorizontallyAndValueOneMovesVertically) {
  auto* horizontal = MakeCreature<Bat>({0, 0, 0});
  // Go by the motion expected below, not by the enumerator's name: this value walks along x, and
  // EMoveHorizontal moves along y.
  horizontal->typemove = ETypeMove::EMoveVertical;
  auto* vertical = MakeCreature<Bat>({5, 0, 0});
  vertical->typemove = ETypeMove::EMoveHorizontal;
  Step();
  Run(1.0f);
  EXPECT_NEAR(horizontal->transform()->position().x, -0.5f, 0.05f);
  EXPECT_FLOAT_EQ(horizontal->transform()->position().y, 0.0f);
  EXPECT_FLOAT_EQ(horizontal->transform()->localScale().z, 1.0f);
  EXPECT_FLOAT_EQ(vertical->transform()->position().x, 5.0f);
  EXPECT_NEAR(vertical->transform()->position().y, -0.5f, 0.05f) << "starts towards -y";
  // topLimit holds the smaller y and bottomLimit the larger, 2 units either side of the start at
  // 0.
  EXPECT_FLOAT_EQ(vertical->topLimit, -2.0f);
  EXPECT_FLOAT_EQ(vertical->bottomLimit, 2.0f);
  const Sounds sounds = PlayedSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "FlappyBirdFly"), 2);
}

TEST_F(HazardTest, SpiderStandsUntilItsFirstJumpHasPlayedThrough) {
  auto* spider = MakeCreature<Depacito_Spider>({0, 0, 0});
  auto* model = Engine::GameObject::Create("Model", spider->transform());
  {
    Engine::CreationBatch batch;  // the controller's states are template data, set before the animator wakes
    auto* animator = model->AddComponent<Engine::Animator>();
    animator->states = {Engine::AnimatorState{"Idle"}, Engine::AnimatorState{"Fly", 0.5f, false},
                        Engine::AnimatorState{"Move_Left"}, Engine::AnimatorState{"Move_Right"}};
    model->AddComponent<AnimatorComponent>();
  }
  // Assigned before the first step, so the spider finds its animator when it starts.
  spider->model = model;
  Step();
  // With the step above this is 121 frames or 2.42 s, just short of the 2.5 s at which walking
  // begins; the next run ends at 2.72 s, just past it.
  Run(2.4f);
  EXPECT_FLOAT_EQ(spider->transform()->position().x, 0.0f) << "stands for 2 s plus the 0.5 s fly clip";
  EXPECT_FALSE(spider->isMove);
  ASSERT_TRUE(spider->animator);
  EXPECT_EQ(spider->animator->animName, "Fly");
  Run(0.3f);
  EXPECT_TRUE(spider->isMove);
  EXPECT_LT(spider->transform()->position().x, 0.0f);
  EXPECT_EQ(spider->animator->animName, "Move_Right") << "walking towards -x plays Move_Right";
  Run(6.0f);
  EXPECT_TRUE(spider->isMove) << "walks again after the second jump";
  EXPECT_EQ(spider->animator->animName, "Move_Left") << "turned at -2 and walks towards +x";
}

TEST_F(HazardTest, TentacleFliesUpWhenTheLineIsCompleteAndTheBirdCallsAtStart) {
  auto* tentacle = MakeCreature<MrTentacle>({0, 1, 0});
  MakeCreature<FlappyBird>({4, 0, 0});
  Step();
  EventDispatcher::Dispatch(EventName::OnStartGame);
  EventDispatcher::Dispatch(EventName::OnCompleteDraw);
  Run(5.2f);
  EXPECT_NEAR(tentacle->transform()->localPosition().y, 15.0f, 1e-3f);
  // The whole list is compared, so the bird's call must come first and neither sound may repeat.
  EXPECT_EQ(PlayedSounds(), (Sounds{"FlappyBirdFly", "TentaclesAppear"}));
}

TEST_F(HazardTest, AttackingCreatureSeesOnlyTheNearestHitAndAttacksOnce) {
  // Builds one creature with a character 4 units to its left at height y; the two sets are 10
  // units apart, so neither sight line meets the other's objects.
  auto make = [&](float y, bool shield) {
    auto* creature = MakeCreature<AttackEnemy>({0, y, 0});
    creature->gameObject()->AddComponent<Engine::BoxCollider>();  // the sight starts inside its own collider
    creature->offsetCheck = 0.0f;
    creature->checkVision = creature->gameObject()->AddComponent<CheckVisionComponent>();
    if (shield) Engine::GameObject::Create("Rock", nullptr)->AddComponent<Engine::BoxCollider>()->transform()->SetPosition({-2, y, 0});
    MakeCharacter({-4, y, 0});
    return creature;
  };
  AttackEnemy* open = make(0.0f, false);
  AttackEnemy* shielded = make(10.0f, true);
  Run(0.5f);
  EXPECT_TRUE(open->isAttack);
  EXPECT_TRUE(open->targetCheckLeft);
  EXPECT_FALSE(open->targetCheckRight);
  EXPECT_FALSE(shielded->isAttack) << "a rock nearer than the character hides it";
  EXPECT_FALSE(shielded->targetCheckLeft);
  // The logged text marks an attack: one from the open creature, none from the shielded one.
  EXPECT_EQ(log.Count("jajdsd"), 1u);
  Run(3.0f);
  EXPECT_NEAR(open->transform()->localPosition().y, 15.0f, 1e-3f);
  EXPECT_EQ(log.Count("jajdsd"), 1u) << "attacks once";
}
