// The non-template members of the geometry section of Zelvane::C.
#include "framework/helpers/c.h"

#include <cmath>
#include <cstdint>

#include "platform/engine/time.h"
#include "platform/math/random.h"
#include "platform/system/convert.h"

namespace Zelvane {

namespace {

using Engine::Mathf::Deg2Rad;
using Engine::Mathf::PI;
using Engine::Mathf::Rad2Deg;

// The shared step of the Lerp family: 0 keeps the value, 1 lands on the target. NaN passes through the clamp.
float ApproachFactor(float rate, float deltaTime) { return Engine::Mathf::Clamp01(C::LerpRate(rate, deltaTime)); }

// `k` is the fraction of the distance that is kept, the reverse of the usual interpolation factor:
// k = 1 gives the value and k = 0 gives the target.
float Toward(float value, float target, float k) { return target + (value - target) * k; }

// Mixes in float because the difference may be negative: value 10, target 20 and k = 0.25 give 20
// - 2.5 = 17.5, stored as 17.
std::uint8_t TowardByte(std::uint8_t value, std::uint8_t target, float k) {
  const float mixed = static_cast<float>(target) + k * (static_cast<float>(value) - static_cast<float>(target));
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(System::FloatToInt(mixed)) & 0xFFu);
}

// e^x evaluated in double precision and narrowed, as the oscillator needs.
float DoubleExp(float x) { return static_cast<float>(std::exp(static_cast<double>(x))); }

// Counter-clockwise for positive angles with y up: (1, 0) turned by a quarter circle becomes (0,
// 1). The degree-based rotations convert first and then come here.
Engine::Vector2 RotateByRadians(Engine::Vector2 v, float radians) {
  const float s = Engine::Mathf::Sin(radians);
  const float c = Engine::Mathf::Cos(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The vector springs: each of the N components' velocity eased toward its spring velocity at the frame's pace,
// then the whole vector moved by the velocity.
template <int N, class V>
void SpringEach(V& current, V target, V& velocity, float damping, float frequency, float speed, float deltaTime) {
  // Two time steps are at work: the frame time paces the easing of the velocity, while `deltaTime`
  // drives the spring force and the movement. With a frame time of 0 the velocity stays as it is,
  // but the position still moves.
  const float frame = Engine::Time::deltaTime();
  for (int i = 0; i < N; ++i) {
    velocity[i] = C::Lerp(velocity[i],
                          C::SpringVelocity(current[i], target[i], velocity[i], damping, frequency, deltaTime), speed,
                          frame);
  }
  // Runs after the loop, so every component's force is computed from the old position and the move
  // uses the new velocity.
  current += velocity * deltaTime;
}

}  // namespace

// ---- Frame-rate-independent approach ----------------------------------------------------------------------

float C::LerpRate(float rate, float deltaTime) {
  // The result is keep^(60 * deltaTime), computed through log2 and exp2. A rate of 0.1 over 1/30 s
  // keeps 0.9^2 = 0.81 of the distance. A rate of 1 gives log2(0) = -infinity and thus 0 for a
  // positive time step, but NaN for a step of 0, which is why the Lerp overloads return early on
  // 0.
  const float keep = 1.0F - Engine::Mathf::Clamp(rate, 0.0F, 1.0F);
  const float log2Keep = static_cast<float>(std::log2(static_cast<double>(keep)));
  return std::exp2(log2Keep * 60.0F * deltaTime);
}

float C::Lerp(float value, float target, float rate, float deltaTime) {
  if (deltaTime == 0.0F) return value;
  // With value 0, target 10, rate 0.1 and 1/30 s, the factor is 0.81 and the result 10 - 8.1 =
  // 1.9.
  return Toward(value, target, ApproachFactor(rate, deltaTime));
}

Engine::Vector2 C::Lerp(Engine::Vector2 value, Engine::Vector2 target, float rate, float deltaTime) {
  if (deltaTime == 0.0F) return value;
  const float k = ApproachFactor(rate, deltaTime);
  return {Toward(value.x, target.x, k), Toward(value.y, target.y, k)};
}

Engine::Vector3 C::Lerp(Engine::Vector3 value, Engine::Vector3 target, float rate, float deltaTime) {
  if (deltaTime == 0.0F) return value;
  const float k = ApproachFactor(rate, deltaTime);
  return {Toward(value.x, target.x, k), Toward(value.y, target.y, k), Toward(value.z, target.z, k)};
}

Engine::Vector4 C::Lerp(Engine::Vector4 value, Engine::Vector4 target, float rate, float deltaTime) {
  if (deltaTime == 0.0F) return value;
  const float k = ApproachFactor(rate, deltaTime);
  return {Toward(value.x, target.x, k), Toward(value.y, target.y, k), Toward(value.z, target.z, k),
          Toward(value.w, target.w, k)};
}

Engine::Color C::Lerp(Engine::Color value, Engine::Color target, float rate, float deltaTime) {
  if (deltaTime == 0.0F) return value;
  const float k = ApproachFactor(rate, deltaTime);
  return {Toward(value.r, target.r, k), Toward(value.g, target.g, k), Toward(value.b, target.b, k),
          Toward(value.a, target.a, k)};
}

// A time step of 0 keeps the colour, as the other forms do (the rate formula alone gives NaN there for rate 1).
Engine::Color32 C::Lerp(Engine::Color32 value, Engine::Color32 target, float rate, float deltaTime) {
  if (deltaTime == 0.0F) return value;
  const float k = ApproachFactor(rate, deltaTime);
  return {TowardByte(value.r, target.r, k), TowardByte(value.g, target.g, k), TowardByte(value.b, target.b, k),
          TowardByte(value.a, target.a, k)};
}

Engine::Quaternion C::Lerp(Engine::Quaternion value, Engine::Quaternion target, float rate, float deltaTime) {
  if (deltaTime == 0.0F) return value;
  // The arguments run from target to value because LerpRate gives the fraction still kept: 0.81
  // means 81 % of the way back toward the old value. Swapping them without using 1 - k would
  // reverse the speed of the approach.
  return Engine::Quaternion::Lerp(target, value, LerpRate(rate, deltaTime));
}

// ---- Springs and oscillators ------------------------------------------------------------------------------

float C::SpringVelocity(float current, float target, float velocity, float damping, float frequency,
                        float deltaTime) {
  // `frequency` is in cycles per unit of time, hence the factor 2 * pi. The pull grows with the
  // distance to the target and the damping term opposes the velocity. From rest, with distance 1,
  // frequency 1 and a step of 0.01, the new velocity is about 39.48 * 0.01 = 0.39.
  const float omega = 2.0F * PI * frequency;
  return velocity + (target - current) * omega * omega * deltaTime - 2.0F * deltaTime * omega * damping * velocity;
}

void C::Spring(float& current, float target, float& velocity, float damping, float frequency, float speed,
               float deltaTime) {
  const float next = SpringVelocity(current, target, velocity, damping, frequency, deltaTime);
  // The velocity is updated before the position, which then moves by the new velocity; changing
  // the order changes how the spring behaves. `speed` is a Lerp rate, so 1 takes over the spring
  // velocity entirely whenever the frame time is positive.
  velocity = Lerp(velocity, next, speed, Engine::Time::deltaTime());
  current += velocity * deltaTime;
}

void C::Spring(Engine::Vector2& current, Engine::Vector2 target, Engine::Vector2& velocity, float damping,
               float frequency, float speed, float deltaTime) {
  SpringEach<2>(current, target, velocity, damping, frequency, speed, deltaTime);
}

void C::Spring(Engine::Vector3& current, Engine::Vector3 target, Engine::Vector3& velocity, float damping,
               float frequency, float speed, float deltaTime) {
  SpringEach<3>(current, target, velocity, damping, frequency, speed, deltaTime);
}

void C::Spring(Engine::Vector4& current, Engine::Vector4 target, Engine::Vector4& velocity, float damping,
               float frequency, float speed, float deltaTime) {
  SpringEach<4>(current, target, velocity, damping, frequency, speed, deltaTime);
}

// Exponentials, sine and cosine in double precision narrowed to float; everything else in float, with float
// branch limits, so a damping ratio of exactly 1.0001f counts as critical.
void C::CalcDampedSimpleHarmonicMotion(float& position, float& velocity, float equilibrium, float deltaTime,
                                       float angularFrequency, float dampingRatio) {
  const float omega = angularFrequency;
  // With almost no angular frequency there is no restoring force to solve for; position and
  // velocity are both left untouched, so the position does not even drift with its velocity.
  if (omega < 0.0001F) return;
  const float zeta = dampingRatio < 0.0F ? 0.0F : dampingRatio;
  // The motion is solved relative to the equilibrium, which is added back at the end. The old
  // velocity is copied as well, since both outputs are overwritten.
  const float x = position - equilibrium;
  const float v = velocity;
  // Over-damped: a sum of two decaying exponentials with rates z1 and z2. c1 and c2 follow from
  // the start conditions c1 + c2 = x and z1 * c1 + z2 * c2 = v; the divisor -2 * b is z1 - z2. The
  // branch limit keeps b away from 0.
  if (zeta > 1.0001F) {
    const float a = zeta * omega;
    const float b = omega * std::sqrt(zeta * zeta - 1.0F);
    const float z1 = -a - b;
    const float z2 = -a + b;
    const float e1 = DoubleExp(z1 * deltaTime);
    const float e2 = DoubleExp(z2 * deltaTime);
    const float c1 = (v - z2 * x) / (-2.0F * b);
    const float c2 = x - c1;
    position = equilibrium + c1 * e1 + c2 * e2;
    velocity = z1 * c1 * e1 + z2 * c2 * e2;
  } else if (zeta > 0.9999F) {
    // Critically damped: both rates coincide, so the solution is (x + c * t) * e^(-omega * t).
    // This band around 1 exists because the formulas on either side divide by a term that goes to
    // 0 there.
    const float e1 = DoubleExp(-omega * deltaTime);
    const float c = v + omega * x;
    const float d = (x + c * deltaTime) * e1;
    position = equilibrium + d;
    velocity = c * e1 - omega * d;
  } else {
    // Under-damped: an oscillation at the reduced frequency alpha inside a decaying envelope. At a
    // time step of 0 the formulas give back x and v, since alpha * c equals v + a * x. A ratio of
    // 0 makes a = 0 and the oscillation never decays.
    const float a = zeta * omega;
    const float alpha = omega * std::sqrt(1.0F - zeta * zeta);
    const float e1 = DoubleExp(-a * deltaTime);
    const float co = static_cast<float>(std::cos(static_cast<double>(alpha * deltaTime)));
    const float si = static_cast<float>(std::sin(static_cast<double>(alpha * deltaTime)));
    const float c = (v + a * x) / alpha;
    position = equilibrium + (x * co + c * si) * e1;
    velocity = -((a * x - alpha * c) * co + (alpha * x + a * c) * si) * e1;
  }
}

void C::CalcDampedSimpleHarmonicMotion(Engine::Vector3& position, Engine::Vector3& velocity,
                                       Engine::Vector3 equilibrium, float deltaTime, float angularFrequency,
                                       float dampingRatio) {
  // The axes do not influence one another, so three scalar oscillators with the same frequency and
  // damping give the vector motion.
  CalcDampedSimpleHarmonicMotion(position.x, velocity.x, equilibrium.x, deltaTime, angularFrequency, dampingRatio);
  CalcDampedSimpleHarmonicMotion(position.y, velocity.y, equilibrium.y, deltaTime, angularFrequency, dampingRatio);
  CalcDampedSimpleHarmonicMotion(position.z, velocity.z, equilibrium.z, deltaTime, angularFrequency, dampingRatio);
}

float C::DampenFactor(float dampening, float elapsed) {
  // A negative dampening gives the full factor 1, while 0 gives 0. For positive values the factor
  // climbs toward 1 with time: dampening 2 over 0.5 gives 1 - e^-1, about 0.63.
  if (dampening < 0.0F) return 1.0F;
  return 1.0F - Engine::Mathf::Exp(-dampening * elapsed);
}

// ---- Scalars ----------------------------------------------------------------------------------------------

float C::StepSnap(float from, float to, float value, int steps) {
  // One step (or none) has no spacing; the formula would divide zero by zero.
  if (steps < 2) throw System::ArgumentOutOfRangeException("steps", "At least two steps are needed.");
  // Equal ends would divide by zero; t = 0 then returns `from`. A value outside the range snaps to
  // the nearer end.
  const float t = from == to ? 0.0F : Engine::Mathf::Clamp01((value - from) / (to - from));
  const float intervals = static_cast<float>(steps - 1);
  // n steps enclose n - 1 intervals. From 0 to 10 in 5 steps, value 6 gives t = 0.6, 0.6 * 4 = 2.4
  // rounds to 2, and 2 / 4 leads to 5.
  const float s = Engine::Mathf::Clamp01(Engine::Mathf::Round(t * intervals) / intervals);
  return from + (to - from) * s;
}

float C::InverseLerpUnclamped(float a, float b, float x) {
  // Values beyond the ends are extrapolated: a = 10, b = 20, x = 25 gives 1.5.
  if (a != b) return (x - a) / (b - a);
  return (x - a) * Engine::Mathf::Infinity;
}

int C::Repeat(int value, int count) {
  if (count <= 0) return 0;
  const std::int64_t c = count;
  // % keeps the sign of the value, so the count is added and the remainder taken again: -1 with
  // count 5 gives -1, then 4, then 4. The 64-bit type keeps that addition from overflowing for
  // large counts.
  return static_cast<int>(((static_cast<std::int64_t>(value) % c) + c) % c);
}

float C::PingPong(float value, int max) {
  if (max <= 0) return 0.0F;
  // n numbers the stretch of length max that holds the value; odd stretches rise and even ones
  // fall. With max 3, value 4 gives n = 2 and 6 - 4 = 2, while value 7 gives n = 3 and 7 - 6 = 1.
  // The test against 0 rather than 1 also catches negative odd n, whose remainder is -1.
  const std::int64_t n = System::FloatToInt(std::ceil(value / static_cast<float>(max)));
  if (n % 2 != 0) return value - static_cast<float>(static_cast<std::int64_t>(max) * (n - 1));
  return static_cast<float>(static_cast<std::int64_t>(max) * n) - value;
}

float C::GetNormalizedBellHeight(float topHeight, float x) {
  // A parabola with its peak `topHeight` at x = 0.5 and zeros at x = 0 and x = 1; x = 0.25 gives
  // three quarters of the height. Outside [0, 1] the result has the opposite sign.
  const float d = x - 0.5F;
  return topHeight - 4.0F * topHeight * d * d;
}

float C::Clamp(float value, float min, float max, bool clampMin, bool clampMax) {
  // The maximum is applied last, so it wins if both limits are on and min exceeds max. NaN fails
  // both comparisons and is returned unchanged.
  if (clampMin && value < min) value = min;
  if (clampMax && value > max) value = max;
  return value;
}

// fmod takes the sign of its first argument, so negative values move toward zero too: -1.3 -
// (-0.3) = -1.0, and 1.9 becomes 1.5.
float C::RoundToNearestHalf(float a) { return a - std::fmod(a, 0.5F); }

// Steps of 1 / (10 * n); with no decimals the value is rounded to a whole number (the step formula would give 0/0).
float C::RoundToDecimal(float value, int numberOfDecimals) {
  if (numberOfDecimals == 0) return Engine::Mathf::Round(value);
  const float scale = 10.0F * static_cast<float>(numberOfDecimals);
  return Engine::Mathf::Round(value * scale) / scale;
}

float C::RoundToClosest(float value, std::span<const float> possibleValues, bool pickSmallestDistance) {
  if (possibleValues.empty()) return 0.0F;
  float choice = possibleValues[0];
  for (std::size_t i = 1; i < possibleValues.size(); ++i) {
    const float candidate = possibleValues[i];
    const float distance = std::fabs(candidate - value);
    const float best = std::fabs(choice - value);
    if (distance < best) {
      // A tie needs exactly equal float distances. Value 2 with {1, 3} gives 3, or 1 with
      // `pickSmallestDistance`. For negative values a tie keeps the element that comes first in
      // the list.
      choice = candidate;
    } else if (distance == best && value >= 0.0F) {
      if (pickSmallestDistance ? candidate < choice : candidate > choice) choice = candidate;
    }
  }
  return choice;
}

float C::Approach(float from, float to, float amount) {
  // The limit is the target itself, so the last step lands on it exactly: from 9 to 10 by 3 gives
  // 10. `amount` is expected to be non-negative; a negative one moves away from the target.
  if (from < to) return Engine::Mathf::Min(from + amount, to);
  if (from > to) return Engine::Mathf::Max(from - amount, to);
  return to;
}

float C::ClampAngle(float angle, float minimumAngle, float maximumAngle) {
  // At most one full turn is taken off, so 370 becomes 10 but 800 becomes 440 before the clamp.
  // Exactly 360 and -360 stay as they are.
  if (angle < -360.0F) angle += 360.0F;
  if (angle > 360.0F) angle -= 360.0F;
  return Engine::Mathf::Clamp(angle, minimumAngle, maximumAngle);
}

bool C::Chance(int percent) { return Engine::Random::Range(0, 100) <= percent; }

bool C::CalculateIdealCount(float availableSpace, float minSize, float maxSize, int defaultCount, int& count,
                            float& size) {
  // The larger item size yields the lower bound on the count. For space 100 with sizes 20 to 40
  // the bounds are 2 and 5: a default of 3 is kept, and a default of 8 becomes 5 items of size 20
  // with the result false.
  const int fewest = System::FloatToInt(std::floor(availableSpace / maxSize));
  const int most = System::FloatToInt(std::floor(availableSpace / minSize));
  if (defaultCount < fewest) count = fewest;
  else if (most < defaultCount) count = most;
  else count = defaultCount;
  // Space smaller than `minSize` makes both bounds 0, so a positive default ends as count 0 and an
  // infinite size; callers should look at the count before using the size.
  size = availableSpace / static_cast<float>(count);
  return fewest <= defaultCount && defaultCount <= most;
}

// ---- Vectors ----------------------------------------------------------------------------------------------

Engine::Vector2 C::RandomVector2(float min, float max) {
  // Separate statements fix the order of the draws, so the same random state gives the same
  // vector.
  const float x = Engine::Random::Range(min, max);
  const float y = Engine::Random::Range(min, max);
  return {x, y};
}

Engine::Vector3 C::RandomVector3(float min, float max) {
  const float x = Engine::Random::Range(min, max);
  const float y = Engine::Random::Range(min, max);
  const float z = Engine::Random::Range(min, max);
  return {x, y, z};
}

// The random point inside the disc only supplies a direction; normalising puts it on the rim, so
// the result lies at distance `radius` and not within it.
Engine::Vector2 C::RandomPointOnCircle(float radius) { return Engine::Random::insideUnitCircle().normalized() * radius; }

Engine::Vector3 C::RandomPointOnSphere(float radius) { return Engine::Random::onUnitSphere() * radius; }

Engine::Vector3 C::RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot, float angle) {
  // Only x and y of the point and pivot matter. Point (2, 1) around pivot (1, 1) by 90 degrees:
  // the offset (1, 0) turns to (0, 1), giving (1, 2).
  const Engine::Vector2 rotated = RotateByRadians({point.x - pivot.x, point.y - pivot.y}, angle * Deg2Rad);
  return {rotated.x + pivot.x, rotated.y + pivot.y, 0.0F};
}

Engine::Vector3 C::RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot, Engine::Vector3 eulerAngles) {
  return RotatePointAroundPivot(point, pivot, Engine::Quaternion::Euler(eulerAngles));
}

Engine::Vector3 C::RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot, Engine::Quaternion rotation) {
  // A full 3D rotation of the offset from the pivot; unlike the overload with a single angle, z
  // takes part and is kept.
  return pivot + rotation * (point - pivot);
}

Engine::Vector2 C::RotateVector2(Engine::Vector2 v, float angle) {
  if (angle == 0.0F) return v;
  return RotateByRadians(v, angle * Deg2Rad);
}

Engine::Vector2 C::RotateRad(Engine::Vector2 v, float radians) { return RotateByRadians(v, radians); }

Engine::Vector2 C::RotateDeg(Engine::Vector2 v, float degrees) { return RotateByRadians(v, degrees * Deg2Rad); }

Engine::Vector2 C::CreateVector2AngleRad(float radians) {
  // A vector of length 1, with angle 0 along +x. GetAngleRad undoes it, up to full turns.
  return {Engine::Mathf::Cos(radians), Engine::Mathf::Sin(radians)};
}

Engine::Vector2 C::CreateVector2AngleDeg(float degrees) { return CreateVector2AngleRad(degrees * Deg2Rad); }

float C::GetAngleRad(Engine::Vector2 v) { return Engine::Mathf::Atan2(v.y, v.x); }

float C::GetAngleDeg(Engine::Vector2 v) { return GetAngleRad(v) * Rad2Deg; }

float C::AngleBetween(Engine::Vector2 a, Engine::Vector2 b) {
  const float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  float angle = 0.0F;
  // Vectors of zero or nearly zero length have no usable direction; skipping the division leaves
  // the angle at 0.
  if (d >= 1e-15F) {
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // return NaN.
    const float cosine = Engine::Mathf::Clamp(Engine::Vector2::Dot(a, b) / d, -1.0F, 1.0F);
    angle = static_cast<float>(std::acos(static_cast<double>(cosine))) * Rad2Deg;
  }
  // acos only yields 0 to 180 degrees, so the cross product supplies the side. A positive one
  // means b lies counter-clockwise of a, and the clockwise way is the remainder: from (1, 0) to
  // (0, 1) gives 360 - 90 = 270.
  const float cross = a.x * b.y - a.y * b.x;
  return cross > 0.0F ? 360.0F - angle : angle;
}

Engine::Vector3 C::ProjectPointOnLine(Engine::Vector3 point, Engine::Vector3 lineStart, Engine::Vector3 lineEnd) {
  Engine::Vector3 direction = lineEnd - lineStart;
  const float length = direction.magnitude();
  if (length > 0.000001F) direction /= length;
  // With a unit direction, t is a distance along the segment, so `length` is its upper limit. From
  // (0, 0, 0) to (10, 0, 0), the point (12, 5, 0) gives t = 12, clamped to 10, the end point. For
  // a segment too short to normalise, the clamp keeps the result at its start or next to it.
  const float t = Engine::Mathf::Clamp(Engine::Vector3::Dot(point - lineStart, direction), 0.0F, length);
  return lineStart + direction * t;
}

float C::DistanceBetweenPointAndLine(Engine::Vector3 point, Engine::Vector3 lineStart, Engine::Vector3 lineEnd) {
  // Measured to the segment and not to the endless line, so beyond an end it is the distance to
  // that end point.
  return (point - ProjectPointOnLine(point, lineStart, lineEnd)).magnitude();
}

Engine::Vector3 C::DirectionFromAngle(float angle, float additionalAngle) {
  const float a = (angle + additionalAngle) * Deg2Rad;
  // Sine goes to x and cosine to z, so 90 degrees points along +x. DirectionFromAngle2D uses them
  // the other way round, and there 90 degrees points along +y.
  return {Engine::Mathf::Sin(a), 0.0F, Engine::Mathf::Cos(a)};
}

Engine::Vector3 C::DirectionFromAngle2D(float angle, float additionalAngle) {
  const float a = (angle + additionalAngle) * Deg2Rad;
  return {Engine::Mathf::Cos(a), Engine::Mathf::Sin(a), 0.0F};
}

Engine::Vector3 C::Scale(const Engine::Matrix4x4& matrix) {
  // Lengths carry no sign, so a mirrored axis scaled by -2 is reported as 2.
  return {matrix.GetColumn(0).magnitude(), matrix.GetColumn(1).magnitude(), matrix.GetColumn(2).magnitude()};
}

}  // namespace Zelvane
