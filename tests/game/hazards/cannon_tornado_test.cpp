// The cannon's line of fire, its reload and its bullets; the tornado's throw and re-arming.
#include <cmath>

#include "game/gameplay/hazards/obstacle.h"
#include "game/gameplay/hazards/tornado.h"
#include "hazard_fixture.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/template_instantiate.h"

// Each cannon test instantiates a cannon from the asset root set here, puts a character in or near
// its line and steps the engine at 50 frames per second. The cannon sees the character, fires, and
// the bullet's contact raises bus events, which the tests read from the fixture's recorder beside
// the sound record and the bullet's own state. The play flag decides how a hit turns out, so a
// test that needs another outcome changes it before running. The tornado tests use the plain
// hazard fixture and build the object by hand from a capsule and the component.
class CannonTest : public HazardTest {
public:
  CannonTest() { Engine::AssetPaths::SetRoot(std::string(ZELVANE_SOURCE_DIR) + "/assets"); }
  // Runs before the base destructor, so the cached templates go while the fixture's other members
  // still exist.
  ~CannonTest() override { Engine::Resources::ClearCache(); }

  Canon* MakeCannon(const char* path, Engine::Vector3 at) {
    auto templ = Engine::Resources::Load<Canon>(path);
    EXPECT_TRUE(templ) << path;
    return Engine::Instantiate(templ, at, Engine::Quaternion::identity());
  }
  std::vector<BulletCanon*> Bullets() { return Engine::Object::FindObjectsOfType<BulletCanon>(true); }
};

TEST_F(CannonTest, FiresOncePerReloadWhileTheCharacterStaysInTheLine) {
  Canon* cannon = MakeCannon("Hazards/Canon", {0, 0, 0});
  // Kinematic, so gravity does not pull the character out of the line between shots.
  MakeCharacter({6, 0, 0}, true);
  Step();
  EXPECT_EQ(cannon->direction, (Engine::Vector3{1, 0, 0}));
  // 2.7 s is 135 frames: the shots at 0, 1 and 2 s fall inside, the third bullet still has 0.7 s
  // to arrive, and a shot at 3 s stays outside.
  Run(2.7f);
  const Sounds sounds = PlayedSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "CanonAttack"), 3) << "at 0, 1 and 2 seconds";
  // The play flag stays true throughout, so an earlier lose event does not silence the later ones.
  EXPECT_EQ(std::count(events.begin(), events.end(), EventName::OnLoseGame), 3) << "each bullet reaches the character";
  EXPECT_EQ(events.front(), EventName::OnReleaseHand) << "the first bullet hits the character";
}

TEST_F(CannonTest, MirroredCannonShootsLeftAndAZeroScaleNeverFires) {
  Canon* left = MakeCannon("Hazards/CanonLeft", {0, 0, 0});
  MakeCharacter({-6, 0, 0}, true);
  Canon* flat = MakeCannon("Hazards/Canon", {0, 5, 0});
  // Set before the first step, after which the zero x scale must have given a zero direction.
  flat->transform()->SetLocalScale({0, 1, 1});
  MakeCharacter({6, 5, 0}, true);
  Step();
  EXPECT_EQ(left->direction, (Engine::Vector3{-1, 0, 0}));
  EXPECT_EQ(flat->direction, (Engine::Vector3{0, 0, 0}));
  Run(0.5f);
  EXPECT_FALSE(flat->startAttack);
  EXPECT_TRUE(left->startAttack);
  // One bullet in the whole scene also proves that the flat cannon fired none; the assert guards
  // the front() calls below.
  ASSERT_EQ(Bullets().size(), 1u);
  EXPECT_LT(Bullets().front()->transform()->position().x, -1.0f) << "the bullet flies along its own right, to -x";
  EXPECT_FALSE(std::isnan(Bullets().front()->transform()->position().x));
}

TEST_F(CannonTest, BulletAfterTheOutcomeShowsItsBlastStopsAndStaysVisible) {
  MakeCannon("Hazards/Canon", {0, 0, 0});
  MakeCharacter({4, 0, 0}, true);
  // The fixture's probe reads this member on each query, so the change holds from the next frame
  // on.
  playing = false;
  // 30 frames are enough to fire and hit at 4 units but end before the 1 s reload, so there is
  // only one bullet to inspect.
  Run(0.6f);
  ASSERT_FALSE(Bullets().empty());
  BulletCanon* bullet = Bullets().front();
  EXPECT_FALSE(bullet->isAttack);
  EXPECT_TRUE(bullet->fxExploxe->activeSelf());
  // Collider and model stay on here, unlike after a wall hit, where both are switched off.
  EXPECT_TRUE(bullet->GetComponent<Engine::SphereCollider>()->enabled());
  EXPECT_TRUE(bullet->bulletRender->activeSelf());
  EXPECT_TRUE(events.empty());
}

TEST_F(CannonTest, BulletIntoAWallSwitchesOffAndIgnoresCannons) {
  MakeCannon("Hazards/Canon", {0, 0, 0});
  auto* decoy = Engine::GameObject::Create("OtherCannon", nullptr);
  decoy->SetTag("Canon");
  // The decoy spans x 1.85 to 2.15, well before the wall. A bullet stopped by it would miss the
  // 3.4 to 4.6 range accepted below.
  decoy->transform()->SetPosition({2, 0.1f, 0});
  decoy->AddComponent<Engine::BoxCollider>()->SetSize({0.3f, 2, 1});
  auto* wall = Engine::GameObject::Create("Wall", nullptr);
  wall->transform()->SetPosition({4, 0, 0});
  wall->AddComponent<Engine::BoxCollider>()->SetSize({0.3f, 3, 1});
  // Rays cross every collider, so the character behind the wall is seen and fired at.
  MakeCharacter({8, 0, 0}, true);
  Run(0.8f);
  ASSERT_FALSE(Bullets().empty());
  BulletCanon* bullet = Bullets().front();
  EXPECT_NEAR(bullet->transform()->position().x, 4.0f, 0.6f) << "passed the cannon-tagged object, stopped at the wall";
  EXPECT_FALSE(bullet->isAttack);
  EXPECT_FALSE(bullet->GetComponent<Engine::SphereCollider>()->enabled());
  EXPECT_FALSE(bullet->bulletRender->activeSelf());
  EXPECT_TRUE(bullet->fxExploxe->activeSelf());
  EXPECT_TRUE(events.empty());
}

TEST_F(HazardTest, TornadoThrowsTheCharacterUpAndReArmsHalfASecondLater) {
  auto* object = Engine::GameObject::Create("Tornado", nullptr);
  auto* capsule = object->AddComponent<Engine::CapsuleCollider>();
  auto* tornado = object->AddComponent<Tornado>();
  // Lets the tornado start alone, so that the contact comes from the character's arrival.
  Step();
  Engine::GameObject* character = MakeCharacter({0.6f, 0, 0});
  Step(2);
  EXPECT_EQ(events, (Events{EventName::OnReleaseHand}));
  EXPECT_TRUE(tornado->isPull);
  EXPECT_FALSE(capsule->enabled());
  EXPECT_TRUE(log.Contains("adsa"));
  EXPECT_TRUE(log.Contains("mocve"));
  Run(0.5f);
  EXPECT_FALSE(tornado->isPull) << "re-armed after 0.5 s";
  EXPECT_TRUE(capsule->enabled());
  // 2 + 25 + 30 frames make 1.14 s since the character arrived, just past the 1 s throw.
  Run(0.6f);
  EXPECT_NEAR(character->transform()->position().y, 10.0f, 1e-3f) << "thrown to forceMove in 1 s";

  Engine::Time::SetTimeScale(0.0f);
  // Set by hand as if a throw had just happened; at normal speed the 50 frames below would clear
  // it after 25.
  tornado->isPull = true;
  Run(1.0f);
  EXPECT_TRUE(tornado->isPull) << "nothing advances at time scale 0";
  // The time scale is static state and would otherwise carry over into later tests of the same
  // process.
  Engine::Time::SetTimeScale(1.0f);
}

// A "Player"-tagged object without the character controller above it is not lifted, but the tornado still
// re-arms instead of staying switched off.
TEST_F(HazardTest, TornadoReArmsEvenWithoutACharacterController) {
  auto* object = Engine::GameObject::Create("Tornado", nullptr);
  auto* capsule = object->AddComponent<Engine::CapsuleCollider>();
  auto* tornado = object->AddComponent<Tornado>();
  Step();
  auto* stray = MakeCharacter({0.6f, 0, 0});
  // Removed before the next step, so the contact already finds no controller.
  Engine::Object::DestroyImmediate(stray->GetComponent<PlayerController>());
  Step(2);
  EXPECT_TRUE(tornado->isPull);
  stray->transform()->SetPosition({0.6f, 5, 0});  // out of the way, so the re-armed tornado is not hit again
  Run(0.6f);
  EXPECT_FALSE(tornado->isPull);
  EXPECT_TRUE(capsule->enabled());
  EXPECT_NEAR(stray->transform()->position().y, 5.0f, 1e-3f) << "not lifted";
}
