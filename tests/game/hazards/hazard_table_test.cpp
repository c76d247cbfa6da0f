// The contact reactions of every hazard, goal and knocking creature, through real contacts with a stand-in
// character: which bus events come, in which order, only while playing where the rule says so, the sound and
// the effect; then the "once" guards and the shielding of the electric bars.
#include <algorithm>
#include <functional>

#include "game/gameplay/creatures/enemy.h"
#include "game/gameplay/hazards/blades.h"
#include "game/gameplay/hazards/electric.h"
#include "game/gameplay/hazards/goals.h"
#include "game/gameplay/hazards/obstacle.h"
#include "game/gameplay/hazards/obstacle_trigger.h"
#include "hazard_fixture.h"
#include "platform/engine/frame_loop.h"
#include "platform/render/line_renderer.h"

namespace {


// Builds one hazard at the origin; returns its effect object (nullptr for kinds without one).
using Builder = std::function<Engine::GameObject*(HazardTest&)>;

// A table drives most of the checks here: each row pairs a builder with a play state and the
// events, sounds and effect a contact must give. The parameterised test builds the hazard, lets it
// start, clears the records, brings the character in and compares. Hazards reach the test only
// through the bus recorder, the audio record and their effect object. The plain tests after it
// build their own scenes for what one contact cannot show: other objects, repeated contacts and
// the electric bars' line of sight.
struct Row {
  const char* kind;
  Builder build;
  bool playing;
  Events events;
  Sounds sounds;
  bool effectShown;
};

// googletest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Row; without it a failing row is printed as raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.kind << (row.playing ? " playing" : " not playing"); }

// Shared expectations. They are compared as whole vectors, so the order inside each one is part of
// the rule.
const Events kNone{};
const Events kDrop{EventName::OnReleaseHand};
const Events kDropLose{EventName::OnReleaseHand, EventName::OnLoseGame};
const Events kWin{EventName::OnWinGame};

}  // namespace

namespace {
template <class T>
T* Solid(HazardTest& t) { return t.MakeHazard<T>({0, 0, 0}); }
// The same box as a trigger, for kinds that react to something entering their area.
template <class T>
T* Area(HazardTest& t) { return t.MakeHazard<T>({0, 0, 0}, true); }

// Rows hold builders and not finished hazards, because googletest evaluates this table while
// registering tests, before a fixture and its engine exist.
std::vector<Row> Rows() {
  auto obstacle = [](HazardTest& t) { Solid<Obstacle>(t); return (Engine::GameObject*)nullptr; };
  auto enemyObstacle = [](HazardTest& t) {
    // The tag alone changes the outcome: this row expects a hit sound that the plain obstacle does
    // not make.
    Solid<Obstacle>(t)->gameObject()->SetTag("Enemy");
    return (Engine::GameObject*)nullptr;
  };
  auto bomb = [](HazardTest& t) {
    auto* b = Solid<Bomb>(t);
    // The hazard and the test share one effect object, so the test can see whether the contact
    // switched it on.
    b->fxExploxe = t.MakeEffect("Explosion");
    return b->fxExploxe.Get();
  };
  auto canonBody = [](HazardTest& t) {
    auto* c = Solid<Canon>(t);
    c->transform()->SetLocalScale({-1, 1, 1});  // aims away from the character: only the body's knock is tested
    return (Engine::GameObject*)nullptr;
  };
  auto saw = [](HazardTest& t) {
    auto* s = Solid<ChainSaw>(t);
    s->Blood = t.MakeEffect("Blood");
    return s->Blood.Get();
  };
  auto bloody = [](HazardTest& t) {
    auto* s = Solid<BloodObstacle>(t);
    s->Blood = t.MakeEffect("Blood");
    return s->Blood.Get();
  };
  auto trap = [](HazardTest& t) {
    auto* s = Solid<Trap>(t);
    s->Blood = t.MakeEffect("Blood");
    return s->Blood.Get();
  };
  auto ice = [](HazardTest& t) { Solid<IceWall>(t); return (Engine::GameObject*)nullptr; };
  auto area = [](HazardTest& t) { Area<ObstacleTrigger>(t); return (Engine::GameObject*)nullptr; };
  auto wire = [](HazardTest& t) {
    auto* w = Area<BarbedWire>(t);
    w->Blood = t.MakeEffect("Blood");
    return w->Blood.Get();
  };
  auto fire = [](HazardTest& t) { Area<FireElement>(t); return (Engine::GameObject*)nullptr; };
  auto lava = [](HazardTest& t) { Area<LavaSurface>(t); return (Engine::GameObject*)nullptr; };
  auto water = [](HazardTest& t) {
    auto* w = Area<WaterSurface>(t);
    w->WaterEffect = t.MakeEffect("Splash");
    return w->WaterEffect.Get();
  };
  auto pedestal = [](HazardTest& t) { Area<Pedestal>(t); return (Engine::GameObject*)nullptr; };
  auto cylinder = [](HazardTest& t) { Area<Cylinder>(t); return (Engine::GameObject*)nullptr; };
  auto bat = [](HazardTest& t) {
    auto* b = Solid<Bat>(t);
    // Holds the bat at the origin; on patrol it would move relative to the character and blur the
    // contact.
    b->moveSpeed = 0.0f;
    b->Blood = t.MakeEffect("Blood");
    return b->Blood.Get();
  };
  // The order matters: the hand lets go first, then the character burns, then the game is lost.
  const Events burnLose{EventName::OnReleaseHand, EventName::OnBurnerPlayer, EventName::OnLoseGame};
  // Where a kind has both play states, sound and effect are the same in both and only the events
  // may differ. Outside play the bomb loses just OnLoseGame, the wire keeps OnReleaseHand, and the
  // saw, trap, blood obstacle, ice wall and fire raise nothing. The goals raise OnWinGame without
  // regard to play.
  return {
      {"Obstacle", obstacle, true, kDrop, {}, false},
      {"Obstacle", obstacle, false, kDrop, {}, false},
      {"Obstacle tagged Enemy", enemyObstacle, true, kDrop, {"FlappyBirdHit"}, false},
      {"Bomb", bomb, true, {EventName::OnReleaseHand, EventName::OnBurnerPlayer, EventName::OnLoseGame}, {"BombExploxe"}, true},
      {"Bomb", bomb, false, {EventName::OnReleaseHand, EventName::OnBurnerPlayer}, {"BombExploxe"}, true},
      {"Canon body", canonBody, true, kDrop, {}, false},
      {"ChainSaw", saw, true, kDropLose, {"ThornTrap"}, true},
      {"ChainSaw", saw, false, kNone, {"ThornTrap"}, true},
      {"BloodObstacle", bloody, true, kDropLose, {}, true},
      {"BloodObstacle", bloody, false, kNone, {}, true},
      {"Trap", trap, true, kDropLose, {"ThornTrap"}, true},
      {"Trap", trap, false, kNone, {"ThornTrap"}, true},
      {"IceWall", ice, true, kDropLose, {}, false},
      {"IceWall", ice, false, kNone, {}, false},
      {"ObstacleTrigger", area, false, kDrop, {}, false},
      {"BarbedWire", wire, true, kDropLose, {"ThornTrap"}, true},
      {"BarbedWire", wire, false, kDrop, {"ThornTrap"}, true},
      {"FireElement", fire, true, burnLose, {}, false},
      {"FireElement", fire, false, kNone, {}, false},
      {"LavaSurface", lava, true, kDrop, {}, false},
      {"WaterSurface", water, true, kDrop, {"WaterSplash"}, true},
      {"Pedestal", pedestal, true, kWin, {}, false},
      {"Pedestal", pedestal, false, kWin, {}, false},
      {"Cylinder", cylinder, false, kWin, {}, false},
      {"Bat", bat, true, kDrop, {"FlappyBirdHit"}, true},
  };
}

}  // namespace

// A separate suite is needed because googletest does not allow TEST_F and TEST_P in one;
// HazardTest stays free for the plain tests.
class HazardRowTest : public HazardTest, public ::testing::WithParamInterface<Row> {};

TEST_P(HazardRowTest, PlayerContactRaisesTheKindsEventsSoundAndEffect) {
  const Row& row = GetParam();
  Engine::GameObject* effect = row.build(*this);
  playing = row.playing;
  // The hazard starts alone for one frame. Whatever it raises or plays on starting is dropped by
  // the two clears below, so only the contact is measured.
  Step();
  events.clear();
  Engine::AudioDevice::ClearRecord();
  // The character rides the tray (kinematic) into the hazard.
  Engine::GameObject* character = MakeCharacter({0.6f, 0.0f, 0.0f});
  // The character's box spans x 0.35 to 0.85 and the hazard ends at 0.5, so they overlap by 0.15
  // once physics runs.
  Step(2);
  EXPECT_EQ(events, row.events);
  EXPECT_EQ(PlayedSounds(), row.sounds);
  // Builders return null for kinds without an effect, and these skip the check.
  if (effect != nullptr) {
    EXPECT_EQ(effect->activeSelf(), row.effectShown);
    // The bomb is left out because its blast is not required to move to the character. The kind is
    // a C string, so it is wrapped to compare text and not addresses.
    if (row.effectShown && std::string(row.kind) != "Bomb") {
      EXPECT_NEAR(effect->transform()->position().x, character->transform()->position().x, 1e-4f)
          << "the effect moves to the contact";
    }
  }
}

// googletest needs unique names made of letters, digits and underscores. "Obstacle tagged Enemy"
// becomes "Obstacle_tagged_Enemy_Playing", and the suffix keeps the two Bomb rows apart.
INSTANTIATE_TEST_SUITE_P(Kinds, HazardRowTest, ::testing::ValuesIn(Rows()), [](const auto& info) {
  std::string name = info.param.kind;
  for (char& c : name) if (c == ' ') c = '_';
  return name + (info.param.playing ? "_Playing" : "_NotPlaying");
});

// Contacts by anything other than the character: no outcome, but the wire is disarmed and water splashes.
TEST_F(HazardTest, OtherObjectsNeitherDropNorKillButDisarmTheWireAndSplash) {
  auto* wire = MakeHazard<BarbedWire>({0, 0, 0}, true);
  wire->Blood = MakeEffect("Blood");
  auto* water = MakeHazard<WaterSurface>({5, 0, 0}, true);
  water->WaterEffect = MakeEffect("Splash");
  auto* saw = MakeHazard<ChainSaw>({10, 0, 0});
  Step();
  // These bodies still carry the player controller, so the test shows that the tag decides who
  // counts as the character.
  MakeCharacter({0.6f, 0, 0}, true, "Untagged");
  MakeCharacter({5.6f, 0, 0}, true, "Untagged");
  MakeCharacter({10.6f, 0, 0}, true, "Untagged");
  Step(2);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(wire->isHit) << "any object entering the wire disarms it";
  EXPECT_FALSE(wire->Blood->activeSelf());
  EXPECT_TRUE(water->WaterEffect->activeSelf());
  EXPECT_FALSE(saw->isHit);
  // Wire and saw stay silent; only the water answers an object that is not the character.
  EXPECT_EQ(PlayedSounds(), (Sounds{"WaterSplash"}));

  // The same spot as the first untagged body, now with the right tag, so only the earlier
  // disarming can explain the silence.
  MakeCharacter({0.6f, 0, 0});
  Step(2);
  EXPECT_TRUE(events.empty()) << "a disarmed wire lets the character through";
}

// Leaves the hazard and comes back: which kinds react again.
TEST_F(HazardTest, OnceGuardsHoldAcrossNewContacts) {
  auto* bomb = MakeHazard<Bomb>({0, 0, 0});
  bomb->fxExploxe = MakeEffect("Explosion");
  auto* saw = MakeHazard<ChainSaw>({5, 0, 0});
  auto* trap = MakeHazard<Trap>({10, 0, 0});
  trap->Blood = MakeEffect("Blood");
  playing = false;  // outside play the trap bleeds on every new contact
  Step();
  Engine::GameObject* a = MakeCharacter({0.6f, 0, 0});
  Engine::GameObject* b = MakeCharacter({5.6f, 0, 0});
  Engine::GameObject* c = MakeCharacter({10.6f, 0, 0});
  Step(2);
  // Three units to the right clear every hazard: the first character's box then spans 3.35 to
  // 3.85, short of the saw's face at 4.5.
  for (auto* character : {a, b, c}) character->transform()->SetPosition(character->transform()->position() + Engine::Vector3{3, 0, 0});
  // Physics must see the bodies apart, or coming back would not count as a new contact.
  Step(2);
  bomb->gameObject()->SetActive(true);  // a bomb brought back still has its blast showing
  for (auto* character : {a, b, c}) character->transform()->SetPosition(character->transform()->position() - Engine::Vector3{3, 0, 0});
  Step(2);
  const Sounds sounds = PlayedSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "BombExploxe"), 1) << "a bomb goes off once";
  // One from the saw, whose guard is set even outside play, plus two from the trap.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ThornTrap"), 3) << "saw once, trap twice outside play";
  EXPECT_TRUE(saw->isHit);
  // Outside play the trap leaves its guard unset, which is why it could react twice.
  EXPECT_FALSE(trap->isHit);
}

// The bars kill only when the character is the nearest collider on the line from the first pole.
TEST_F(HazardTest, ElectricBarsKillOnceAndAreShieldedByTheNearestCollider) {
  struct Case { bool shield; bool play; Events expected; bool hitAfter; };
  const Events burnLose{EventName::OnReleaseHand, EventName::OnBurnerPlayer, EventName::OnLoseGame};
  // Open and playing kills and sets the guard; shielded does neither; open but not playing raises
  // nothing yet still sets it. So isHit records that the character was reached, not that the game
  // was lost.
  for (const Case& c : {Case{false, true, burnLose, true}, Case{true, true, {}, false}, Case{false, false, {}, true}}) {
    SCOPED_TRACE(std::string(c.shield ? "shielded" : "open") + (c.play ? " playing" : " not playing"));
    // Clears the previous case's objects, whose colliders would lie on the same line. It also
    // empties the bus, so the recorder has to be registered again.
    Engine::FrameLoop::ResetAll();
    ListenToOutcomes();
    events.clear();
    playing = c.play;
    auto* root = Engine::GameObject::Create("Bars", nullptr);
    auto* pole1 = Engine::GameObject::Create("Pole1", root->transform());
    pole1->transform()->SetPosition({-3, 0, 0});
    pole1->AddComponent<Engine::BoxCollider>();
    auto* pole2 = Engine::GameObject::Create("Pole2", root->transform());
    pole2->transform()->SetPosition({3, 0, 0});
    pole2->AddComponent<Engine::BoxCollider>();
    auto* line = Engine::GameObject::Create("Line", root->transform());
    line->AddComponent<Engine::LineRenderer>();
    auto* bars = root->AddComponent<ElectricTwo>();
    // Both poles and the line are assigned before the first step, so the bars have them when they
    // start.
    bars->eletricbase1 = pole1;
    bars->eletricbase2 = pole2;
    bars->electricLine = line;
    // The shield sits at x -1, between the first pole at -3 and the character at 1, so the line
    // meets it first.
    if (c.shield) Engine::GameObject::Create("Shield", nullptr)->AddComponent<Engine::BoxCollider>()->transform()->SetPosition({-1, 0, 0});
    MakeCharacter({1, 0, 0});
    Step(3);
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(bars->isHit, c.hitAfter);
    ASSERT_TRUE(bars->lineRenderer);
    // The drawn line has one point per pole, and its second point is at the second pole's x of 3.
    EXPECT_EQ(bars->lineRenderer->positionCount(), 2);
    EXPECT_FLOAT_EQ(bars->lineRenderer->GetPosition(1).x, 3.0f);
  }
}
