// The bounds helpers of Zelvane::C: rectangles, boxes, integer boxes, hierarchy bounds, cameras and mesh outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "framework/foundation/collections/temp_list.h"
#include "framework/helpers/c.h"
#include "platform/device/system_info.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/missing_reference.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"

using Engine::Bounds;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector3Int;
using Zelvane::C;

namespace {

// The corners of the box built from no points are compared with this value, positive for the
// minimum and negative for the maximum.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Compares position and size, not the far edges, and allows only the few units of rounding that
// EXPECT_FLOAT_EQ grants. The checks are non-fatal, so one failing call reports all the fields
// that differ.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// The tolerance is absolute because many expected components are 0, where a relative comparison
// would reject tiny leftovers of transform arithmetic. Callers pass 0.0F when the result must
// match exactly.
void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-4F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Takes the two corners, whereas the Bounds constructor takes a centre and a full size. Expected
// values can therefore be read directly as ranges per axis.
void ExpectBox(const Bounds& box, Vector3 min, Vector3 max) {
  ExpectVector(box.min(), min);
  ExpectVector(box.max(), max);
}

// ---- Rectangles --------------------------------------------------------------------------------------------

TEST(CBoundsRect, ArithmeticTable) {
  const Rect r(1.0F, 2.0F, 4.0F, 6.0F);  // x 1..5, y 2..8
  struct Case {
    const char* name;
    Rect actual;
    Rect expected;
  };
  // The InnerLerp row passes fractions as x min, y min, x max, y max: x runs from 1 + 4 * 0.25 = 2
  // to 4, and the 2.0 for y is clamped to 1, so y runs 5..8. Scale keeps the centre (3, 5), which
  // is why doubling the width moves x to 3 - 4 = -1. Grown adds its amount on both sides, so 0.5
  // widens 4 to 5 and -1 shrinks the height 6 to 4. AsRect drops z.
  const Case cases[] = {
      {"InnerLerp rect", C::InnerLerp(r, 0.25F, 0.5F, 0.75F, 2.0F), Rect(2.0F, 5.0F, 2.0F, 3.0F)},
      {"FromCenter", C::FromCenter(Rect(), Vector2(10.0F, 10.0F), Vector2(4.0F, 2.0F)), Rect(8.0F, 9.0F, 4.0F, 2.0F)},
      {"Scale uniform", C::Scale(r, 0.5F), Rect(2.0F, 3.5F, 2.0F, 3.0F)},
      {"Scale xy", C::Scale(r, 2.0F, 1.0F), Rect(-1.0F, 2.0F, 8.0F, 6.0F)},
      {"Normalized", C::Normalized(r, 2.0F, 4.0F), Rect(0.5F, 0.5F, 2.0F, 1.5F)},
      {"Grown uniform", C::Grown(r, 1.0F), Rect(0.0F, 1.0F, 6.0F, 8.0F)},
      {"Grown half", C::Grown(r, Vector2(0.5F, -1.0F)), Rect(0.5F, 3.0F, 5.0F, 4.0F)},
      {"AsRect", C::AsRect(Bounds(Vector3(3.0F, 5.0F, 9.0F), Vector3(4.0F, 6.0F, 2.0F))), r},
  };
  for (const Case& c : cases) {
    // All rows fail at the same statements inside ExpectRect, so the name is what identifies the
    // row in a failure message.
    SCOPED_TRACE(c.name);
    ExpectRect(c.actual, c.expected);
  }

  // The order is fixed: lower left, upper left, upper right, lower right, which is clockwise with
  // y pointing up.
  const std::array<Vector2, 4> corners = C::GetCorners(r);
  EXPECT_EQ(corners[0], Vector2(1.0F, 2.0F));
  EXPECT_EQ(corners[1], Vector2(1.0F, 8.0F));
  EXPECT_EQ(corners[2], Vector2(5.0F, 8.0F));
  EXPECT_EQ(corners[3], Vector2(5.0F, 2.0F));

  // Each axis is clamped on its own: x -3 rises to 1 while y 9 drops to 8.
  EXPECT_EQ(C::Clamp(r, Vector2(-3.0F, 9.0F)), Vector2(1.0F, 8.0F));
  EXPECT_EQ(C::Clamp(r, Vector2(2.0F, 3.0F)), Vector2(2.0F, 3.0F));
  // Fractions outside 0..1 are clamped, so -1 and 2 land on the left and top edges and do not
  // extrapolate.
  EXPECT_EQ(C::InnerLerp(r, -1.0F, 2.0F), Vector2(1.0F, 8.0F));
  EXPECT_EQ(C::InnerLerp(r, 0.5F, 0.5F), Vector2(3.0F, 5.0F));
}

TEST(CBoundsRect, ContainsLeavesOutTheMaximumEdges) {
  const Rect r(0.0F, 0.0F, 10.0F, 10.0F);
  EXPECT_TRUE(C::Contains(r, Rect(1.0F, 1.0F, 2.0F, 2.0F)));
  EXPECT_TRUE(C::Contains(r, Rect(0.0F, 0.0F, 9.0F, 9.0F)));  // the minimum edges count
  EXPECT_FALSE(C::Contains(r, r));                           // so no rectangle contains itself
  // The inner right edge is 5 + 5 = 10, equal to the outer one, and that alone is enough to reject
  // it.
  EXPECT_FALSE(C::Contains(r, Rect(5.0F, 5.0F, 5.0F, 1.0F)));
  // The far corner (1, 3) lies inside, so this fails only because the near corner is checked as
  // well.
  EXPECT_FALSE(C::Contains(r, Rect(-1.0F, 1.0F, 2.0F, 2.0F)));
}

TEST(CBoundsRect, SplitCountsRowsUpwardFromTheBottom) {
  const Rect r(10.0F, 20.0F, 4.0F, 6.0F);
  // Each cell is 4 / 2 = 2 wide and 6 / 3 = 2 high. A cell sits at index row * columns + column,
  // so index 5 is column 1 of row 2, at x 10 + 2 and y 20 + 4.
  const std::vector<Rect> cells = C::Split(r, 2, 3);
  ASSERT_EQ(cells.size(), 6U);
  ExpectRect(cells[0], Rect(10.0F, 20.0F, 2.0F, 2.0F));  // lower-left corner
  ExpectRect(cells[1], Rect(12.0F, 20.0F, 2.0F, 2.0F));  // to its right
  ExpectRect(cells[2], Rect(10.0F, 22.0F, 2.0F, 2.0F));  // next row up
  ExpectRect(cells[5], Rect(12.0F, 24.0F, 2.0F, 2.0F));

  // A zero or negative count paired with a 1 yields the whole rectangle as a single cell, just
  // like a 1 by 1 split, so callers get no empty list here.
  for (auto [cols, rows] : {std::pair{0, 1}, std::pair{1, -3}, std::pair{1, 1}}) {
    const std::vector<Rect> whole = C::Split(r, cols, rows);
    ASSERT_EQ(whole.size(), 1U);
    ExpectRect(whole[0], r);
  }

  // The grid is indexed column first, while the flat list runs row by row. Swapping the two
  // indices would go out of range or pick the wrong cell, as the grid is 2 by 3.
  const Zelvane::MultiArray<Rect> grid = C::Split2D(r, 2, 3);
  EXPECT_EQ(grid.GetLength(0), 2);
  EXPECT_EQ(grid.GetLength(1), 3);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 2; ++col) ExpectRect(grid.At({col, row}), cells[static_cast<std::size_t>(row * 2 + col)]);
  }
}

TEST(CBoundsRandom, DrawsXThenYThenZ) {
  const Rect r(0.0F, 0.0F, 10.0F, 20.0F);
  const Bounds box(Vector3(0.0F, 0.0F, 0.0F), Vector3(2.0F, 4.0F, 8.0F));
  // The generator is reseeded before each use so that every consumer starts from the same
  // sequence. The three draws go into separate locals because C++ does not fix the order in which
  // function arguments are evaluated, and this test is about that order.
  Engine::Random::InitState(1234);
  const float a = Engine::Random::value();
  const float b = Engine::Random::value();
  const float c = Engine::Random::value();
  Engine::Random::InitState(1234);
  // Exact equality is right here: the same draws go through the same interpolation. The rectangle
  // uses the first two numbers, x before y.
  EXPECT_EQ(C::RandomPosition(r), C::InnerLerp(r, a, b));
  Engine::Random::InitState(1234);
  ExpectVector(C::RandomPosition(box), C::InnerLerp(box, a, b, c), 0.0F);
}

// ---- 3D boxes ----------------------------------------------------------------------------------------------

TEST(CBoundsBox, LerpsAndInverseLerps) {
  const Bounds box(Vector3(1.0F, 1.0F, 0.0F), Vector3(2.0F, 4.0F, 0.0F));  // x 0..2, y -1..3, z 0..0
  // Fractions map to 0 + 2 * 0.5 = 1 in x and -1 + 4 * 0.25 = 0 in y. The flat z axis gives 0 for
  // whatever fraction it gets.
  ExpectVector(C::InnerLerp(box, 0.5F, 0.25F, 1.0F), Vector3(1.0F, 0.0F, 0.0F));
  ExpectVector(C::InnerLerp(box, -1.0F, 5.0F, 0.0F), Vector3(0.0F, 3.0F, 0.0F));

  // With the clamp, y = (4 + 1) / 4 = 1.25 is cut to 1, and the flat z axis yields 0 even though
  // the point lies at 7.
  ExpectVector(C::InnerInverseLerp(box, Vector3(1.0F, 4.0F, 7.0F), true), Vector3(0.5F, 1.0F, 0.0F));
  // Without the clamp the fractions run past the box: x = 4 / 2 = 2 and y = (-3 + 1) / 4 = -0.5.
  const Vector3 unclamped = C::InnerInverseLerp(box, Vector3(4.0F, -3.0F, 1.0F));
  EXPECT_FLOAT_EQ(unclamped.x, 2.0F);
  EXPECT_FLOAT_EQ(unclamped.y, -0.5F);
  EXPECT_TRUE(std::isinf(unclamped.z));  // an axis of zero size divides by zero without the clamp
}

TEST(CBoundsBox, ContainsCornersAndPlanes) {
  const Bounds box(Vector3(0.0F, 0.0F, 0.0F), Vector3(2.0F, 2.0F, 2.0F));
  EXPECT_TRUE(C::Contains(box, box));  // the box test includes its faces
  EXPECT_TRUE(C::Contains(box, Bounds(Vector3(0.5F, 0.5F, 0.5F), Vector3(1.0F, 1.0F, 1.0F))));
  // This box spans 0.5..1.5 in x, so it overlaps the outer one but sticks out past 1.
  EXPECT_FALSE(C::Contains(box, Bounds(Vector3(1.0F, 0.0F, 0.0F), Vector3(1.0F, 1.0F, 1.0F))));

  const std::vector<Vector3> corners = C::GetCorners(box);
  // z changes fastest and x slowest, so the index reads as three bits, x y z, with a set bit
  // meaning the maximum. Index 5 is binary 101, the corner (1, -1, 1).
  const std::vector<Vector3> expected = {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, -1}, {-1, 1, 1},
                                         {1, -1, -1},  {1, -1, 1},  {1, 1, -1},  {1, 1, 1}};
  ASSERT_EQ(corners.size(), 8U);
  for (std::size_t i = 0; i < 8; ++i) ExpectVector(corners[i], expected[i], 0.0F);

  // One slot more than needed, filled with a marker, shows that exactly the first eight entries
  // are written and that a larger buffer is accepted.
  std::vector<Vector3> into(9, Vector3(7.0F, 7.0F, 7.0F));
  C::GetPointsNoAlloc(box, into);
  for (std::size_t i = 0; i < 8; ++i) ExpectVector(into[i], expected[i], 0.0F);
  ExpectVector(into[8], Vector3(7.0F, 7.0F, 7.0F), 0.0F);
  std::vector<Vector3> tooShort(7);
  EXPECT_THROW(C::GetPointsNoAlloc(box, tooShort), System::IndexOutOfRangeException);

  // The order is part of the contract: the three minimum faces in the order x, z, y, then the
  // three maximum faces in the same order.
  const std::array<Engine::Plane, 6> outward = C::GetPlanes(box);
  const Vector3 normals[] = {Vector3::left(), Vector3::back(), Vector3::down(),
                             Vector3::right(), Vector3::forward(), Vector3::up()};
  for (std::size_t i = 0; i < 6; ++i) {
    ExpectVector(outward[i].normal(), normals[i], 0.0F);
    EXPECT_FLOAT_EQ(outward[i].GetDistanceToPoint(Vector3(0.0F, 0.0F, 0.0F)), -1.0F);  // centre is behind each face
  }
  // The flag turns the normals inward, so points inside have positive distances, the sign a
  // containment test against planes usually expects.
  const std::array<Engine::Plane, 6> inward = C::GetPlanes(box, true);
  for (std::size_t i = 0; i < 6; ++i) {
    ExpectVector(inward[i].normal(), normals[i] * -1.0F, 0.0F);
    EXPECT_FLOAT_EQ(inward[i].GetDistanceToPoint(Vector3(0.0F, 0.0F, 0.0F)), 1.0F);
  }
}

TEST(CBoundsBox, IntersectRayFromInside) {
  const Bounds cube(Vector3(0.0F, 0.0F, 0.0F), Vector3(1.0F, 1.0F, 1.0F));
  struct Case {
    Vector3 origin;
    Vector3 direction;
    bool result;
    float dist;
  };
  // The distance is measured to the face where the ray leaves: from x 0.25 heading to x -0.5 it is
  // 0.75. The last ray does hit the cube, but it starts outside, so the answer is false.
  const Case cases[] = {
      {{0.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}, true, 0.5F},
      {{0.25F, 0.0F, 0.0F}, {-1.0F, 0.0F, 0.0F}, true, 0.75F},
      {{0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F}, true, 0.0F},  // no face ahead: still inside, dist stays 0
      {{2.0F, 0.0F, 0.0F}, {-1.0F, 0.0F, 0.0F}, false, 0.0F},
  };
  for (const Case& c : cases) {
    // Starts at a value no row expects, which proves that the call writes the output on failure
    // too.
    float dist = 99.0F;
    EXPECT_EQ(C::IntersectRayFromInside(cube, Engine::Ray(c.origin, c.direction), dist), c.result);
    EXPECT_FLOAT_EQ(dist, c.dist);
  }
}

TEST(CBoundsBox, BoundsFromCorners) {
  // The points share z = 3, so the box has zero thickness there and is still valid.
  const Bounds flat = C::BoundsFromCorners({{0.0F, 0.0F, 3.0F}, {2.0F, 0.0F, 3.0F}, {2.0F, 1.0F, 3.0F}, {0.0F, 1.0F, 3.0F}});
  ExpectBox(flat, Vector3(0.0F, 0.0F, 3.0F), Vector3(2.0F, 1.0F, 3.0F));

  // No points give a box with its minimum above its maximum. This differs from a zero-size box, so
  // a caller must check for it before using the size or centre.
  const Bounds none = C::BoundsFromCorners(std::span<const Vector3>());
  EXPECT_EQ(none.min().x, kFloatMax);
  EXPECT_EQ(none.min().z, kFloatMax);
  EXPECT_EQ(none.max().y, -kFloatMax);
  EXPECT_EQ(none.max().z, -kFloatMax);
}

// ---- Integer boxes -----------------------------------------------------------------------------------------

TEST(CBoundsInt, EncapsulateExpandCorners) {
  using BoundsInt = C::BoundsInt;
  BoundsInt box(Vector3Int(0, 0, 0), Vector3Int(2, 2, 2));
  // The point lies on the y maximum, which already counts as covered, so the box stays the same.
  C::Encapsulate(box, Vector3Int(1, 2, 0));
  EXPECT_EQ(box, BoundsInt(Vector3Int(0, 0, 0), Vector3Int(2, 2, 2)));
  // Only the sides that fall short move: x min goes to -1 and z max to 5.
  C::Encapsulate(box, Vector3Int(-1, 1, 5));
  EXPECT_EQ(box.min(), Vector3Int(-1, 0, 0));
  EXPECT_EQ(box.max(), Vector3Int(2, 2, 5));

  BoundsInt grown(Vector3Int(0, 0, 0), Vector3Int(1, 1, 1));
  // The amount is applied to each side, so a box of size 1 grown by 2 has size 5. In the next call
  // the negative z component pulls both z faces in by 1.
  C::Expand(grown, 2);
  EXPECT_EQ(grown.min(), Vector3Int(-2, -2, -2));
  EXPECT_EQ(grown.max(), Vector3Int(3, 3, 3));
  C::Expand(grown, Vector3Int(1, 0, -1));
  EXPECT_EQ(grown.min(), Vector3Int(-3, -2, -1));
  EXPECT_EQ(grown.max(), Vector3Int(4, 3, 2));

  // Same order as for the floating-point box. The far corners are position plus size, not the last
  // cell inside.
  const std::vector<Vector3Int> corners = C::GetCorners(BoundsInt(Vector3Int(0, 0, 0), Vector3Int(1, 2, 3)));
  const std::vector<Vector3Int> expected = {{0, 0, 0}, {0, 0, 3}, {0, 2, 0}, {0, 2, 3},
                                            {1, 0, 0}, {1, 0, 3}, {1, 2, 0}, {1, 2, 3}};
  EXPECT_EQ(corners, expected);
}

// ---- Bounds of scene objects -------------------------------------------------------------------------------

// A renderer whose bounds call fails, to show the pooled lists come back on a failing step.
class FailingRenderer : public Engine::Renderer {
public:
  // Throws a type unlike the missing-reference error, so a test can tell this failure from one
  // caused by a null root.
  Bounds bounds() const override { throw std::runtime_error("bounds unavailable"); }
  void Draw(Engine::DrawContext&) override {}
};

// GoogleTest builds a new fixture for each test, so every test gets its own driver, constructed
// before its body creates any objects.
class CBoundsScene : public ::testing::Test {
protected:
  // The parent is set at creation, before the local values, so position and scale are relative to
  // it. With a null parent they are also the world values.
  Engine::GameObject* Object(const char* name, Engine::GameObject* parent, Vector3 localPosition,
                             Vector3 localScale = Vector3(1.0F, 1.0F, 1.0F)) {
    auto* go = Engine::GameObject::Create(name, parent == nullptr ? nullptr : parent->transform());
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(localScale);
    return go;
  }
  // A unit cube drawn by a mesh renderer.
  Engine::MeshRenderer* Cube(Engine::GameObject* go) {
    // The mesh reaches 0.5 to each side of the object, which is where the halves in the expected
    // boxes come from. The renderer is returned so a test can switch it off.
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Find("Cube"));
    return go->AddComponent<Engine::MeshRenderer>();
  }
  Engine::HeadlessDriver driver;
};

TEST_F(CBoundsScene, GetBoundsUnitesAndSkipsWhatIsOff) {
  auto* root = Object("Root", nullptr, Vector3(0.0F, 0.0F, 0.0F));
  Cube(root);
  auto* child = Object("Child", root, Vector3(4.0F, 0.0F, 0.0F));
  Engine::MeshRenderer* childRenderer = Cube(child);
  auto* hidden = Object("Hidden", root, Vector3(0.0F, -6.0F, 0.0F));
  Cube(hidden);
  hidden->SetActive(false);

  // By default inactive objects count. Root covers x -0.5..0.5, the child 3.5..4.5, and the hidden
  // cube pulls the minimum y down to -6 - 0.5.
  ExpectBox(C::GetRendererBounds(root), Vector3(-0.5F, -6.5F, -0.5F), Vector3(4.5F, 0.5F, 0.5F));
  ExpectBox(C::GetRendererBounds(root, false), Vector3(-0.5F, -0.5F, -0.5F), Vector3(4.5F, 0.5F, 0.5F));
  // Passing false also skips a disabled renderer on an active object, so the child drops out,
  // while passing true brings both back.
  childRenderer->SetEnabled(false);
  ExpectBox(C::GetRendererBounds(root, false), Vector3(-0.5F, -0.5F, -0.5F), Vector3(0.5F, 0.5F, 0.5F));
  ExpectBox(C::GetRendererBounds(root, true), Vector3(-0.5F, -6.5F, -0.5F), Vector3(4.5F, 0.5F, 0.5F));

  // The callback supplies the box for each component found, here 2 units wide around its position.
  // The child still counts although its renderer is disabled, because the search is for mesh
  // filters: x runs from 0 - 1 to 4 + 1.
  const Bounds custom = C::GetBounds<Engine::MeshFilter>(
      root, false, [](Engine::Component* c) { return Bounds(c->transform()->position(), Vector3(2.0F, 2.0F, 2.0F)); });
  ExpectBox(custom, Vector3(-1.0F, -1.0F, -1.0F), Vector3(5.0F, 1.0F, 1.0F));

  // With nothing to measure the result is a zero box at the world origin, not at the object's own
  // position.
  auto* empty = Object("Empty", nullptr, Vector3(9.0F, 9.0F, 9.0F));
  ExpectBox(C::GetRendererBounds(empty), Vector3(0.0F, 0.0F, 0.0F), Vector3(0.0F, 0.0F, 0.0F));
  EXPECT_THROW(C::GetRendererBounds(nullptr), Engine::MissingReferenceException);
}

TEST_F(CBoundsScene, GetBoundsReplacesABoxOfZeroSize) {
  // A renderer without a mesh covers only its position: that point is dropped, not merged.
  auto* root = Object("Root", nullptr, Vector3(-10.0F, 0.0F, 0.0F));
  root->AddComponent<Engine::MeshRenderer>();
  auto* child = Object("Child", root, Vector3(13.0F, 0.0F, 0.0F));
  Cube(child);
  // The child sits at -10 + 13 = 3. Had the root's point been merged, the minimum x would be -10.
  ExpectBox(C::GetRendererBounds(root), Vector3(2.5F, -0.5F, -0.5F), Vector3(3.5F, 0.5F, 0.5F));
}

TEST_F(CBoundsScene, CalculateBoundsUsesCollidersOnlyAsAFallback) {
  auto* root = Object("Root", nullptr, Vector3(0.0F, 0.0F, 0.0F));
  auto* body = Object("Body", root, Vector3(0.0F, 5.0F, 0.0F));
  body->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(2.0F, 2.0F, 2.0F));

  // Preset to a box that is not expected, so the checks below show that the call replaces the old
  // value and does not extend it.
  Bounds bounds(Vector3(1.0F, 1.0F, 1.0F), Vector3(1.0F, 1.0F, 1.0F));
  EXPECT_TRUE(C::CalculateBounds(root, bounds, Engine::Space::World));
  ExpectBox(bounds, Vector3(-1.0F, 4.0F, -1.0F), Vector3(1.0F, 6.0F, 1.0F));
  // The flags after the space select renderers, then colliders. With colliders off nothing is
  // left, so the call returns false and resets the box to zero.
  EXPECT_FALSE(C::CalculateBounds(root, bounds, Engine::Space::World, true, false));
  ExpectBox(bounds, Vector3(0.0F, 0.0F, 0.0F), Vector3(0.0F, 0.0F, 0.0F));

  Cube(Object("Visual", root, Vector3(3.0F, 0.0F, 0.0F)));
  EXPECT_TRUE(C::CalculateBounds(root, bounds, Engine::Space::World));
  ExpectBox(bounds, Vector3(2.5F, -0.5F, -0.5F), Vector3(3.5F, 0.5F, 0.5F));  // the collider is ignored now
}

TEST_F(CBoundsScene, CalculateBoundsOfMeshesFollowsTheirTransforms) {
  auto* root = Object("Root", nullptr, Vector3(10.0F, 0.0F, 0.0F));
  auto* moved = Object("Moved", root, Vector3(2.0F, 1.0F, 0.0F), Vector3(2.0F, 4.0F, 1.0F));
  moved->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Find("Cube"));

  // Only the mesh flag is on, as this object has no renderer. Its centre is at 10 + 2 = 12 with
  // scale 2 by 4, giving x 11..13 and y -1..3. In Self space the root's 10 is taken off again.
  Bounds bounds;
  EXPECT_TRUE(C::CalculateBounds(root, bounds, Engine::Space::World, false, false, true, false));
  ExpectBox(bounds, Vector3(11.0F, -1.0F, -0.5F), Vector3(13.0F, 3.0F, 0.5F));
  EXPECT_TRUE(C::CalculateBounds(root, bounds, Engine::Space::Self, false, false, true, false));
  ExpectBox(bounds, Vector3(1.0F, -1.0F, -0.5F), Vector3(3.0F, 3.0F, 0.5F));

  // A quarter turn about z swaps the box's width and height instead of turning it inside out.
  moved->transform()->SetLocalEulerAngles(Vector3(0.0F, 0.0F, 90.0F));
  EXPECT_TRUE(C::CalculateBounds(root, bounds, Engine::Space::World, false, false, true, false));
  ExpectBox(bounds, Vector3(10.0F, 0.0F, -0.5F), Vector3(14.0F, 2.0F, 0.5F));
  // Turning just the two extreme corners would move (-1, -2) to (2, -1) and (1, 2) to (-2, 1)
  // about the centre, leaving the minimum x above the maximum.
  EXPECT_GE(bounds.extents().x, 0.0F);
}

TEST_F(CBoundsScene, CalculateBoundsOfRenderersGraphicsAndParticles) {
  auto* root = Object("Root", nullptr, Vector3(5.0F, 0.0F, 0.0F));
  Cube(root);
  auto* sparks = Object("Sparks", root, Vector3(0.0F, 20.0F, 0.0F));
  sparks->AddComponent<Engine::ParticleSystem>();

  Bounds bounds;
  // Particles are left out by default, otherwise the system at y 20 would raise the top far above
  // 0.5.
  EXPECT_TRUE(C::CalculateBounds(root, bounds, Engine::Space::World));
  ExpectBox(bounds, Vector3(4.5F, -0.5F, -0.5F), Vector3(5.5F, 0.5F, 0.5F));
  EXPECT_TRUE(C::CalculateBounds(root, bounds, Engine::Space::Self));
  ExpectBox(bounds, Vector3(-0.5F, -0.5F, -0.5F), Vector3(0.5F, 0.5F, 0.5F));
  EXPECT_TRUE(C::CalculateBounds(root, bounds, Engine::Space::World, true, true, false, true, true));
  EXPECT_GT(bounds.max().y, 10.0F);  // the particle renderer counts when asked for

  auto* panel = Engine::GameObject::Create("Panel");
  auto* rect = panel->AddComponent<Engine::UI::RectTransform>();
  rect->SetSizeDelta(Vector2(100.0F, 50.0F));
  panel->transform()->SetPosition(Vector3(200.0F, 100.0F, 0.0F));
  panel->AddComponent<Engine::UI::Image>();
  EXPECT_TRUE(C::CalculateBounds(panel, bounds, Engine::Space::World));
  // The panel is centred on (200, 100), so half of 100 by 50 on each side gives 150..250 and
  // 75..125, flat in z.
  ExpectBox(bounds, Vector3(150.0F, 75.0F, 0.0F), Vector3(250.0F, 125.0F, 0.0F));
  EXPECT_TRUE(C::CalculateBounds(panel, bounds, Engine::Space::Self));
  ExpectBox(bounds, Vector3(-50.0F, -25.0F, 0.0F), Vector3(50.0F, 25.0F, 0.0F));
  // Graphics are off here, and the panel has no other renderer or collider to fall back on.
  EXPECT_FALSE(C::CalculateBounds(panel, bounds, Engine::Space::World, true, true, false, false));
}

TEST_F(CBoundsScene, CalculateBoundsGivesItsPooledListsBackWhenAStepFails) {
  auto* root = Object("Root", nullptr, Vector3(0.0F, 0.0F, 0.0F));
  Bounds bounds;
  C::CalculateBounds(root, bounds, Engine::Space::World);  // warm the pools
  auto& pool = Zelvane::TempList<Engine::Renderer*>::pool();
  // The count is taken after one successful run, so the pool already holds a list. From a cold
  // pool the failing run would add a new list and the counts could not match. The failing renderer
  // has to come after that run, or it would throw too early.
  const int idle = pool.InactiveCount();
  root->AddComponent<FailingRenderer>();
  EXPECT_THROW(C::CalculateBounds(root, bounds, Engine::Space::World), std::runtime_error);
  // An equal count means the list that was rented was returned while the exception unwound.
  EXPECT_EQ(pool.InactiveCount(), idle);
  EXPECT_THROW(C::CalculateBounds(nullptr, bounds, Engine::Space::World), Engine::MissingReferenceException);
}

// ---- Cameras -----------------------------------------------------------------------------------------------

class CBoundsCamera : public ::testing::Test {
protected:
  void SetUp() override {
    camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
  }
  Engine::HeadlessDriver driver;
  Engine::Camera* camera = nullptr;
};

TEST_F(CBoundsCamera, SizeConversions) {
  // The height is read from the camera, so the expected values hold at whatever screen size the
  // headless engine uses.
  const auto h = static_cast<float>(camera->pixelHeight());
  ASSERT_GT(h, 0.0F);
  // The orthographic size is half the view height, so h pixels span 10 units and h / 10 pixels
  // span 1. The distance of 123 plays no part in this mode.
  camera->SetOrthographicSize(5.0F);
  EXPECT_FLOAT_EQ(C::ScreenToWorldSize(camera, h / 10.0F, 123.0F), 1.0F);  // 10 units over the view height
  EXPECT_FLOAT_EQ(C::WorldToScreenSize(camera, 1.0F, 123.0F), h / 10.0F);

  camera->SetOrthographic(false);
  camera->SetFieldOfView(90.0F);  // tan(45 degrees) = 1: the view is 20 units high at distance 10
  // In perspective the distance matters: a tenth of the 20 units visible at distance 10 is 2.
  EXPECT_NEAR(C::ScreenToWorldSize(camera, h / 10.0F, 10.0F), 2.0F, 1e-5F);
  EXPECT_NEAR(C::WorldToScreenSize(camera, 2.0F, 10.0F), h / 10.0F, 1e-3F);

  EXPECT_THROW(C::ScreenToWorldSize(nullptr, 1.0F, 1.0F), Engine::MissingReferenceException);
  EXPECT_THROW(C::GetZBufferParams(nullptr), Engine::MissingReferenceException);
}

TEST_F(CBoundsCamera, ZBufferParamsFollowTheDepthDirection) {
  camera->SetNearClipPlane(0.3F);
  camera->SetFarClipPlane(1000.0F);
  const double f = 1000.0;
  // Widened from the float 0.3F, not written as 0.3, so the expected values start from the same
  // rounded number the camera stores.
  const double n = static_cast<double>(0.3F);
  struct Case {
    bool reversed;
    double x, y, z, w;
  };
  // In both rows z and w are x and y divided by the far distance. Reversing the depth direction
  // changes x and y, and the other two follow.
  const Case cases[] = {
      {false, 1.0 - f / n, f / n, 1.0 / f - 1.0 / n, 1.0 / n},
      {true, f / n - 1.0, 1.0, 1.0 / n - 1.0 / f, 1.0 / f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reversed ? "reversed depth" : "conventional depth");
    Engine::SystemInfo::SetUsesReversedZBuffer(c.reversed);
    const Engine::Vector4 params = C::GetZBufferParams(camera);
    EXPECT_FLOAT_EQ(params.x, static_cast<float>(c.x));
    EXPECT_FLOAT_EQ(params.y, static_cast<float>(c.y));
    EXPECT_FLOAT_EQ(params.z, static_cast<float>(c.z));
    EXPECT_FLOAT_EQ(params.w, static_cast<float>(c.w));
  }
  // The override is static state and the loop leaves it on reversed. Clearing it keeps it out of
  // later tests and is needed for the conventional values checked next.
  Engine::SystemInfo::SetUsesReversedZBuffer(std::nullopt);
  // The conventional values at these planes, as a reader would compute them by hand.
  const Engine::Vector4 params = C::GetZBufferParams(camera);
  EXPECT_NEAR(params.x, -3332.33F, 0.01F);
  EXPECT_NEAR(params.y, 3333.33F, 0.01F);
}

TEST_F(CBoundsCamera, ClipPlaneHoldsItsPointsInCameraSpace) {
  // A moved and turned camera makes world and camera space differ, so a plane left in world space
  // would fail below.
  camera->transform()->SetPosition(Vector3(1.0F, 2.0F, -10.0F));
  camera->transform()->SetEulerAngles(Vector3(0.0F, 30.0F, 0.0F));
  const Vector3 point(3.0F, -1.0F, 4.0F);
  // Deliberately not of unit length, so the magnitude check proves that the result is normalised.
  const Vector3 normal(0.0F, 2.0F, 1.0F);
  const Engine::Vector4 plane = C::GetClipPlane(camera, point, normal);
  const Vector3 n(plane.x, plane.y, plane.z);
  EXPECT_NEAR(n.magnitude(), 1.0F, 1e-5F);
  // Points of the world plane through `point` satisfy n . p + w = 0 once in camera space.
  const Engine::Matrix4x4 toCamera = camera->worldToCameraMatrix();
  // The cross product is perpendicular to the normal: (0, 1, -2) against (0, 2, 1) gives 2 - 2 =
  // 0. Every multiple of it added to the point therefore stays in the plane.
  const Vector3 along = Vector3::Cross(normal, Vector3(1.0F, 0.0F, 0.0F));
  for (float t : {0.0F, 1.0F, -3.0F}) {
    const Vector3 onPlane = toCamera.MultiplyPoint(point + along * t);
    EXPECT_NEAR(Vector3::Dot(n, onPlane) + plane.w, 0.0F, 1e-4F);
  }
  // A step along the normal must come out positive, which fixes the sign of the plane and not just
  // its position.
  const Vector3 inFront = toCamera.MultiplyPoint(point + normal);
  EXPECT_GT(Vector3::Dot(n, inFront) + plane.w, 0.0F);

  // A zero normal has no direction to normalise; the result is all zeros and not NaN.
  const Engine::Vector4 degenerate = C::GetClipPlane(camera, point, Vector3(0.0F, 0.0F, 0.0F));
  EXPECT_EQ(degenerate, Engine::Vector4(0.0F, 0.0F, 0.0F, 0.0F));
}

TEST_F(CBoundsCamera, VisibilityAgainstTheViewVolume) {
  auto* seen = Engine::GameObject::Create("Seen");
  seen->transform()->SetPosition(Vector3(0.0F, 0.0F, 10.0F));
  seen->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Find("Cube"));
  auto* seenRenderer = seen->AddComponent<Engine::MeshRenderer>();
  auto* far = Engine::GameObject::Create("Far");
  far->transform()->SetPosition(Vector3(1000.0F, 0.0F, 10.0F));
  far->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Find("Cube"));
  auto* farRenderer = far->AddComponent<Engine::MeshRenderer>();

  // Both cubes are at the same depth, so it is the sideways distance that puts the second one
  // outside the view.
  EXPECT_TRUE(C::IsVisibleFrom(seenRenderer, camera));
  EXPECT_FALSE(C::IsVisibleFrom(farRenderer, camera));
  EXPECT_THROW(C::IsVisibleFrom(seenRenderer, nullptr), Engine::MissingReferenceException);
  EXPECT_THROW(C::IsVisibleFrom(nullptr, camera), Engine::MissingReferenceException);
}

// ---- Mesh outlines -----------------------------------------------------------------------------------------

TEST(CBoundsMesh, OutlineOfTwoTrianglesSharingAnEdge) {
  // 0-1-2 and 2-1-3 share the edge 1-2 (walked once each way).
  const std::vector<int> indices = {0, 1, 2, 2, 1, 3};
  // Every triangle yields three directed edges, the last one closing back to its first vertex. The
  // third value is where the triangle starts in the index list, 0 and 3 here.
  const std::vector<C::Edge> edges = C::GetEdges(indices);
  const std::vector<C::Edge> expectedEdges = {{0, 1, 0}, {1, 2, 0}, {2, 0, 0}, {2, 1, 3}, {1, 3, 3}, {3, 2, 3}};
  EXPECT_EQ(edges, expectedEdges);

  // Edges 1 to 2 and 2 to 1 cancel as a pair although their directions differ, and both are
  // removed. The others keep their order.
  const std::vector<C::Edge> boundary = C::FindBoundary(edges);
  const std::vector<C::Edge> expectedBoundary = {{0, 1, 0}, {2, 0, 0}, {1, 3, 3}, {3, 2, 3}};
  EXPECT_EQ(boundary, expectedBoundary);
  EXPECT_EQ(edges.size(), 6U);  // the input is left as it was

  // Starting from the first edge, each next edge is the one that begins where the last ended: 0 to
  // 1, 1 to 3, 3 to 2, 2 to 0.
  const std::vector<C::Edge> chain = C::SortEdges(boundary);
  const std::vector<C::Edge> expectedChain = {{0, 1, 0}, {1, 3, 3}, {3, 2, 3}, {2, 0, 0}};
  EXPECT_EQ(chain, expectedChain);
}

TEST(CBoundsMesh, EdgeCases) {
  EXPECT_TRUE(C::GetEdges(std::vector<int>{}).empty());
  EXPECT_EQ(C::GetEdges(std::vector<int>{0, 1, 2, 3}).size(), 3U);  // a trailing partial triangle is ignored
  EXPECT_TRUE(C::FindBoundary({}).empty());
  EXPECT_TRUE(C::SortEdges({}).empty());
  // A lone triangle is all outline.
  const std::vector<C::Edge> triangle = C::GetEdges(std::vector<int>{4, 5, 6});
  EXPECT_EQ(C::FindBoundary(triangle), triangle);
  // A quad of four triangles around a centre vertex (4) keeps its four outer edges.
  const std::vector<int> fan = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
  // Of the twelve edges, the eight that touch the centre form four opposite pairs and cancel,
  // leaving the four rim edges.
  const std::vector<C::Edge> outline = C::SortEdges(C::FindBoundary(C::GetEdges(fan)));
  ASSERT_EQ(outline.size(), 4U);
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) EXPECT_EQ(outline[i].vertice2, outline[i + 1].vertice1);
}

}  // namespace
