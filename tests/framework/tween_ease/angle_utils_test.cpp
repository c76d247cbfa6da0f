// Angle wrapping and the destination of fast and beyond-360 rotations.
#include <gtest/gtest.h>

#include "framework/tween/ease/angle_utils.h"

namespace {

using Zelvane::Tween::AngleUtils;
using Zelvane::Tween::RotationMode;

// Negative angles come out positive and whole turns come out as 0: -10 gives 350, 725 gives 5 and
// -720 gives 0. The vector overload has to wrap x, y and z separately, so the three components get
// different inputs.
TEST(AngleUtils, Clamp360WrapsIntoOneTurn) {
  const std::pair<float, float> rows[] = {{-10, 350}, {360, 0}, {725, 5}, {0, 0}, {-720, 0}, {359.5F, 359.5F}};
  for (auto [in, out] : rows) EXPECT_NEAR(AngleUtils::Clamp360(in), out, 1e-4F) << in;
  const Engine::Vector3 v = AngleUtils::Clamp360(Engine::Vector3{-10, 360, 725});
  EXPECT_NEAR(v.x, 350, 1e-4F);
  EXPECT_NEAR(v.y, 0, 1e-4F);
  EXPECT_NEAR(v.z, 5, 1e-4F);
}

TEST(AngleUtils, DestinationAngleTable) {
  struct Row {
    float origin, destination, fast;
  };
  // Fast adds the shortest signed turn to the origin and leaves the sum unwrapped: 350 to 10 is
  // 350 + 20 = 370. From 0 to 190 the way back is shorter, giving -170. An origin of 725 stands at
  // 5, so it turns 5 further, to 730.
  const Row rows[] = {{350, 10, 370}, {10, 350, -10}, {0, 180, 180}, {0, 190, -170}, {725, 10, 730}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.origin);
    EXPECT_NEAR(AngleUtils::GetDestinationAngle(row.origin, row.destination, RotationMode::Fast), row.fast, 1e-3F);
    // Beyond360 hands back the destination as given, whatever the origin.
    EXPECT_FLOAT_EQ(AngleUtils::GetDestinationAngle(row.origin, row.destination, RotationMode::Beyond360),
                    row.destination);
    const Engine::Vector3 v = AngleUtils::GetDestinationAngle(Engine::Vector3{row.origin, 0, row.origin},
                                                              Engine::Vector3{row.destination, 0, row.destination},
                                                              RotationMode::Fast);
    EXPECT_NEAR(v.x, row.fast, 1e-3F);
    EXPECT_NEAR(v.y, 0, 1e-3F);
    EXPECT_NEAR(v.z, row.fast, 1e-3F);
  }
}

// The start comes first and the end second, so 90 to 0 is -90, while 350 to 10 crosses zero and
// gives 20.
TEST(AngleUtils, DeltaAngleIsTheShortestSignedTurn) {
  const Engine::Vector3 d = AngleUtils::DeltaAngle({0, 350, 90}, {180, 10, 0});
  EXPECT_NEAR(d.x, 180, 1e-4F);  // a half turn counts as positive
  EXPECT_NEAR(d.y, 20, 1e-4F);
  EXPECT_NEAR(d.z, -90, 1e-4F);
}

}  // namespace
