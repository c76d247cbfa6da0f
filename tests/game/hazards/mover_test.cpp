// Path movers (loop, no loop, too few points, pausing), bobbing and rotating objects.
#include <algorithm>
#include <cmath>

#include "game/gameplay/movers/bounce.h"
#include "game/gameplay/movers/move_object.h"
#include "hazard_fixture.h"
#include "platform/engine/frame_loop.h"

namespace {
// The tests let movers run in real frames and compare where the moved object is with values worked
// out from speed and time. A MoverCase row describes one path; all rows share a scene and run
// together, each on its own height. The mover, its path points and the object it moves are
// separate engine objects, joined by the fields filled in before the first step. Pausing, bobbing
// and rotating have their own scenes.
struct MoverCase {
  const char* name;
  int points;
  bool loop;
  // Positions expected after 1, 2, 3 and 4 seconds (speed 2 along points at x 0, 2, 4: the way back is 4 units).
  std::vector<float> xs;
};
}  // namespace

TEST_F(HazardTest, MoverTravelsItsPointsAsAClosedLoopOrStopsAtTheSecond) {
  // At speed 2 the loop reaches x 2 and 4 after 1 and 2 s, then needs 2 s for the 4 units back,
  // passing 2 on the way. Without a loop the move ends at the second point, x 2. A single point
  // gives no path, so that object stays at 9.
  const std::vector<MoverCase> cases{MoverCase{"loop", 3, true, {2, 4, 2, 0}}, MoverCase{"no loop", 3, false, {2, 2, 2, 2}},
                                     MoverCase{"one point", 1, true, {9, 9, 9, 9}}};
  std::vector<Engine::GameObject*> bodies;
  for (std::size_t row = 0; row < cases.size(); ++row) {
    const MoverCase& c = cases[row];
    const float y = 3.0f * static_cast<float>(row);
    auto* root = Engine::GameObject::Create("Mover", nullptr);
    auto* body = Engine::GameObject::Create("Body", nullptr);
    // Off the path on purpose: a mover that runs must bring the object to its first point, and one
    // that does not leaves it at 9.
    body->transform()->SetPosition({9, y, 0});
    auto* mover = root->AddComponent<MoveObject>();
    mover->TargetMoveGO = body;
    mover->Speed = 2.0f;
    mover->IsLoop = c.loop;
    mover->IsLookAtTarget = false;
    for (int i = 0; i < c.points; ++i) {
      // The points hang under the mover's root and not under the moved object, so the path does
      // not travel with it.
      auto* point = Engine::GameObject::Create("P", root->transform());
      point->transform()->SetPosition({2.0f * static_cast<float>(i), y, 0});
      mover->Path.emplace_back(point->transform());
    }
    bodies.push_back(body);
  }
  Step();
  for (int second = 0; second < 4; ++second) {
    Run(1.0f);
    for (std::size_t row = 0; row < cases.size(); ++row) {
      SCOPED_TRACE(std::string(cases[row].name) + " after " + std::to_string(second + 1) + " s");
      // The tolerance covers the extra first step, which is 0.04 units at speed 2.
      EXPECT_NEAR(bodies[row]->transform()->position().x, cases[row].xs[second], 0.1f);
    }
  }
}

TEST_F(HazardTest, PausingAMoverHoldsTheMoveInProgress) {
  auto* body = Engine::GameObject::Create("Body", nullptr);
  auto* mover = body->AddComponent<MoveObject>();
  mover->SetIsRun(false);  // before the mover started: only the flag changes
  EXPECT_FALSE(mover->IsRun());
  mover->TargetMoveGO = body;
  mover->IsLookAtTarget = false;
  for (float x : {0.0f, 10.0f}) {
    auto* point = Engine::GameObject::Create("P", nullptr);
    point->transform()->SetPosition({x, 0, 0});
    mover->Path.emplace_back(point->transform());
  }
  Step();
  Run(0.5f);
  mover->SetIsRun(false);
  const float held = body->transform()->position().x;
  // The object has moved although the flag was cleared before the start, so clearing it early does
  // not hold the mover back.
  EXPECT_GT(held, 1.0f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(body->transform()->position().x, held);
  mover->SetIsRun(true);
  Run(0.5f);
  // The held move goes on from where it stopped, gaining over 1 unit in half a second.
  EXPECT_GT(body->transform()->position().x, held + 1.0f);
}

TEST_F(HazardTest, BouncerBobsAroundItsStartAndRotatorTurnsNinetyDegreesPerSecond) {
  auto* bouncer = Engine::GameObject::Create("Bouncer", nullptr)->AddComponent<BounceGameObject>();
  // Placed before the first step, so the bobbing is centred on y 1 and runs from 0.5 to 1.5.
  bouncer->transform()->SetPosition({0, 1, 0});
  auto* rotator = Engine::GameObject::Create("Rotator", nullptr)->AddComponent<RotateGameObject>();
  rotator->IsRotationZ = true;
  Step();
  float lowest = 10, highest = -10;
  for (int i = 0; i < 100; ++i) {
    Step();
    lowest = std::min(lowest, bouncer->transform()->position().y);
    highest = std::max(highest, bouncer->transform()->position().y);
  }
  EXPECT_NEAR(highest, 1.5f, 0.02f);
  EXPECT_NEAR(lowest, 0.5f, 0.02f);
  const float z = rotator->transform()->eulerAngles().z;
  // 101 frames at 90 degrees per second give 181.8 degrees. One frame is 1.8, so the tolerance of
  // 3 allows a frame more or less.
  EXPECT_NEAR(std::fmod(z, 360.0f), std::fmod(90.0f * 101 / 50.0f, 360.0f), 3.0f);
}
