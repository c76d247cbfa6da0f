// Line renderer points: growing keeps earlier points, index errors, bounds follow points and widths.
#include "render_fixture.h"

#include "platform/system/exceptions.h"

namespace RenderTest {
namespace {

using Engine::Vector3;

// Checks a line renderer's point list and its bounds. Changing the count resizes the list: points
// below the new count keep their values and added ones start at the origin. Indices outside the
// list and negative counts throw, and the bounds are worked out from points, widths and, in local
// space, the object's position.
class LineRendererTest : public RenderFixture {};

TEST_F(LineRendererTest, GrowingByFourKeepsEarlierPointsAndSetsOnlyTheNewOnes) {
  auto* line = Engine::GameObject::Create("Line")->AddComponent<Engine::LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(0, {1, 2, 0});
  line->SetPosition(1, {3, 4, 0});

  // Goes from 2 points to 6, so the new indices are 2 to 5.
  line->SetPositionCount(line->positionCount() + 4);
  for (int i = 2; i < 6; ++i) line->SetPosition(i, {static_cast<float>(i), -1.0f, 0.0f});

  ASSERT_EQ(line->positionCount(), 6);
  EXPECT_EQ(line->GetPosition(0), (Vector3{1, 2, 0}));
  EXPECT_EQ(line->GetPosition(1), (Vector3{3, 4, 0}));
  EXPECT_EQ(line->GetPosition(5), (Vector3{5, -1, 0}));  // the last point reads back

  line->SetPositionCount(line->positionCount() + 4);  // new points start at the origin
  EXPECT_EQ(line->GetPosition(9), (Vector3{0, 0, 0}));
  EXPECT_EQ(line->GetPosition(5), (Vector3{5, -1, 0}));

  line->SetPositionCount(1);  // shrinking drops the tail only
  EXPECT_EQ(line->GetPosition(0), (Vector3{1, 2, 0}));
}

TEST_F(LineRendererTest, BadIndicesAndCountsRaise) {
  auto* line = Engine::GameObject::Create("Line")->AddComponent<Engine::LineRenderer>();
  line->SetPositionCount(3);
  // Three points have indices 0 to 2, so 3 is the first one past the end.
  EXPECT_THROW(line->GetPosition(3), System::IndexOutOfRangeException);
  EXPECT_THROW(line->GetPosition(-1), System::IndexOutOfRangeException);
  EXPECT_THROW(line->SetPosition(3, {}), System::IndexOutOfRangeException);
  EXPECT_THROW(line->SetPositionCount(-1), System::ArgumentOutOfRangeException);
  // The rejected count of -1 must leave the old count in place.
  EXPECT_EQ(line->positionCount(), 3);
}

TEST_F(LineRendererTest, BoundsCoverPointsWidthsAndLocalSpace) {
  auto* go = Engine::GameObject::Create("Line");
  go->transform()->SetPosition({10, 0, 0});
  auto* line = go->AddComponent<Engine::LineRenderer>();
  const Vector3 points[] = {{0, 0, 0}, {2, 1, 0}};
  line->SetPositions(points);
  line->SetStartWidth(0.5f);
  line->SetEndWidth(0.5f);
  // Half the width, 0.25, is added on every side, z included: the far x is 2 + 0.25 = 2.25. The
  // object's x of 10 has no effect while points are in world space.
  EXPECT_EQ(line->bounds().min(), (Vector3{-0.25f, -0.25f, -0.25f}));
  EXPECT_EQ(line->bounds().max(), (Vector3{2.25f, 1.25f, 0.25f}));

  // The same edge is now 10 - 0.25 = 9.75.
  line->SetUseWorldSpace(false);  // points now follow the object
  EXPECT_EQ(line->bounds().min(), (Vector3{9.75f, -0.25f, -0.25f}));
}

}  // namespace
}  // namespace RenderTest
