#include <gtest/gtest.h>

#include <cmath>

#include <climits>
#include <set>
#include <vector>

#include "platform/math/random.h"

namespace Engine {
namespace {

class RandomTest : public testing::Test {
 protected:
  // Each test starts from a known seed and leaves the shared generator as it found it.
  void SetUp() override {
    saved_ = Random::state();
    Random::InitState(12345);
  }
  void TearDown() override { Random::SetState(saved_); }

 private:
  Random::State saved_;
};

TEST_F(RandomTest, IntRangeExcludesTheTopAndGivesMinWhenEmpty) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 2}, {-3, 3}, {5, 6}, {0, 100}, {INT_MIN, INT_MAX}, {-10, -7}};
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    if (static_cast<long long>(c.max) - c.min <= 100) {
      EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min);  // every value reached
    }
  }
  const Random::State before = Random::state();
  EXPECT_EQ(Random::Range(0, 0), 0);
  EXPECT_EQ(Random::Range(7, 3), 7);
  EXPECT_EQ(Random::state(), before);  // an empty range draws nothing
}

TEST_F(RandomTest, FloatDrawsStayWithinTheirInclusiveBounds) {
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Range(-2.5F, 7.0F);
    ASSERT_GE(v, -2.5F);
    ASSERT_LE(v, 7.0F);
    const float u = Random::value();
    ASSERT_GE(u, 0.0F);
    ASSERT_LE(u, 1.0F);
  }
  EXPECT_EQ(Random::Range(3.0F, 3.0F), 3.0F);
}

TEST_F(RandomTest, ValueEndsAreReachableFromCraftedStates) {
  // value() uses the low 23 bits of the next word; pick states whose next word has them all clear or all set.
  // With s0 = s3 = 0 and s1 = w the next word is the crafted word itself.
  auto nextFrom = [](std::uint32_t word) {
    // Solve for s0 so the next output equals `word`: out = s3 ^ (s3 >> 19) ^ t ^ (t >> 8), t = s0 ^ (s0 << 11).
    // With s3 = 0: out = t ^ (t >> 8); invert the xor-shift, then invert t = s0 ^ (s0 << 11).
    std::uint32_t t = word;
    for (int i = 0; i < 4; ++i) t = word ^ (t >> 8);
    std::uint32_t s0 = t;
    for (int i = 0; i < 3; ++i) s0 = t ^ (s0 << 11);
    Random::SetState({s0, 1, 1, 0});
  };
  nextFrom(0x80000000U);
  EXPECT_EQ(Random::value(), 0.0F);
  nextFrom(0x007FFFFFU);
  EXPECT_EQ(Random::value(), 1.0F);
  nextFrom(0x007FFFFFU);
  EXPECT_EQ(Random::Range(-2.5F, 7.0F), 7.0F);
  nextFrom(0x12000000U);
  EXPECT_EQ(Random::Range(-2.5F, 7.0F), -2.5F);
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(static_cast<float>(Random::Range(0, 1000)));
      out.push_back(Random::value());
      out.push_back(Random::insideUnitCircle().x);
    }
    return out;
  };
  Random::InitState(42);
  const auto first = draw();
  Random::InitState(42);
  EXPECT_EQ(draw(), first);
  Random::InitState(43);
  EXPECT_NE(draw(), first);
  // Saving and restoring the state replays the rest of the sequence.
  Random::InitState(7);
  Random::value();
  const Random::State mid = Random::state();
  const auto tail = draw();
  Random::SetState(mid);
  EXPECT_EQ(draw(), tail);
}

TEST_F(RandomTest, GeometricDrawsStayInTheirShapes) {
  for (int i = 0; i < 2000; ++i) {
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0F + 1e-6F);
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0F + 1e-6F);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0F, 1e-5F);
    const Quaternion q = Random::rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0F, 1e-5F);
  }
  // Points spread over the circle rather than piling up in one place.
  float sumX = 0;
  for (int i = 0; i < 4000; ++i) sumX += Random::insideUnitCircle().x;
  EXPECT_NEAR(sumX / 4000.0F, 0.0F, 0.05F);
}

}  // namespace
}  // namespace Engine
