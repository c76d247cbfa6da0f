// xorshift128 generator behind Engine::Random. Seeded from the system's entropy at start-up; InitState makes
// sequences repeatable.
#include "platform/math/random.h"

#include <cmath>
#include <random>

namespace Engine {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;

Random::State SeedState(std::uint32_t seed) {
  // Spread one 32-bit seed over the four words with a multiplicative recurrence, so nearby seeds diverge.
  Random::State s;
  s.s0 = seed;
  s.s1 = s.s0 * 1812433253U + 1U;
  s.s2 = s.s1 * 1812433253U + 1U;
  s.s3 = s.s2 * 1812433253U + 1U;
  return s;
}

Random::State& Current() {
  static Random::State state = SeedState(std::random_device{}());
  return state;
}

}  // namespace

void Random::InitState(int seed) { Current() = SeedState(static_cast<std::uint32_t>(seed)); }

Random::State Random::state() { return Current(); }

void Random::SetState(const State& value) {
  // An all-zero state would only ever produce zeros.
  Current() = (value == State{}) ? SeedState(0) : value;
}

std::uint32_t Random::NextUInt() {
  State& s = Current();
  std::uint32_t t = s.s0 ^ (s.s0 << 11U);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = s.s3 ^ (s.s3 >> 19U) ^ t ^ (t >> 8U);
  return s.s3;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::value() {
  // 23 random bits over 2^23 - 1 steps: 0 and 1 are both reachable.
  return static_cast<float>(NextUInt() & 0x7FFFFFU) / 8388607.0F;
}

float Random::Range(float min, float max) {
  const float t = value();
  // Weighted form so t = 0 gives min and t = 1 gives max exactly.
  return t * max + (1.0F - t) * min;
}

Vector2 Random::insideUnitCircle() {
  const double angle = value() * kTwoPi;
  const double radius = std::sqrt(static_cast<double>(value()));
  return {static_cast<float>(std::cos(angle) * radius), static_cast<float>(std::sin(angle) * radius)};
}

Vector3 Random::onUnitSphere() {
  const double z = static_cast<double>(value()) * 2.0 - 1.0;
  const double angle = value() * kTwoPi;
  const double ring = std::sqrt(std::fmax(0.0, 1.0 - z * z));
  return {static_cast<float>(ring * std::cos(angle)), static_cast<float>(ring * std::sin(angle)),
          static_cast<float>(z)};
}

Vector3 Random::insideUnitSphere() {
  const Vector3 direction = onUnitSphere();
  const auto radius = static_cast<float>(std::cbrt(static_cast<double>(value())));
  return direction * radius;
}

Quaternion Random::rotation() {
  // Uniform over rotations: three uniform numbers mapped onto the unit 3-sphere.
  const double u1 = value();
  const double u2 = value() * kTwoPi;
  const double u3 = value() * kTwoPi;
  const double a = std::sqrt(1.0 - u1);
  const double b = std::sqrt(u1);
  return Quaternion::Normalize({static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
                                static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3))});
}

}  // namespace Engine
