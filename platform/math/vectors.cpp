// Vector2, Vector3 and Vector4 operations that are more than one line.
#include <cmath>
#include <string>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/system/exceptions.h"

namespace Engine {
namespace {

// Implements the longer operations of the three float vector types. Damped motion and stepping
// towards a target are written once as templates, and the member functions pass their arguments on
// to them; the other operations are spelled out per type. The index operators pick a component
// with a switch and end in ThrowBadIndex, which does not return, so they need no value after it.
// Operations that divide by a length first deal with vectors too short for it.
[[noreturn]] void ThrowBadIndex(const char* type) {
  throw System::IndexOutOfRangeException(std::string("Invalid ") + type + " index!");
}

// Critically damped spring shared by the vector forms; the speed limit clamps the length of the whole change
// vector rather than each axis.
template <typename V>
V SmoothDampVector(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
  // The lower bound keeps omega finite when smoothTime is zero or negative.
  smoothTime = Mathf::Max(0.0001F, smoothTime);
  const float omega = 2.0F / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e to the power -x without calling exp. With smoothTime 0.5 and deltaTime 0.25,
  // omega is 4 and x is 1, giving 1 / 2.715 = 0.3683, where the exact value is 0.3679.
  const float exp = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
  V change = current - target;
  // Kept because target is moved below, while the overshoot test needs the real one.
  const V originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  const float maxChangeSq = maxChange * maxChange;
  const float sqrMag = change.sqrMagnitude();
  // Shortens the change but keeps its direction: with maxSpeed 2 and smoothTime 0.5 the limit is
  // 1, so (3, 4) becomes (0.6, 0.8).
  if (sqrMag > maxChangeSq) change = change / std::sqrt(sqrMag) * maxChange;
  // Moves the target so that it lies exactly the shortened change away from current.
  target = current - change;
  const V temp = (currentVelocity + change * omega) * deltaTime;
  // The caller must keep this velocity between calls, as it carries the motion on. On one axis,
  // going from 0 to 1 at rest with the numbers above, change is -1 and temp is -1, so the velocity
  // becomes 1.473 and the output 0.263.
  currentVelocity = (currentVelocity - temp * omega) * exp;
  V output = target + (change + temp) * exp;
  // Never overshoot the target.
  if (V::Dot(originalTo - current, output - originalTo) > 0.0F) {
    // The dot product is positive once the step has passed the target: going from 0 to 1, an
    // output of 1.2 gives 1 * 0.2. Clearing the velocity as well stops the next call from carrying
    // on past it.
    output = originalTo;
    currentVelocity = V::zero();
  }
  return output;
}

// Moves in a straight line by a fixed length, so the speed does not depend on direction. A
// negative maxDistanceDelta moves away from the target.
template <typename V>
V MoveTowardsVector(V current, V target, float maxDistanceDelta) {
  const V toVector = target - current;
  const float sqDist = toVector.sqrMagnitude();
  // The zero test prevents a division by zero below. The sign test is needed because squaring
  // loses the sign: a step of -5 would otherwise count as 25 and jump to a target 3 away.
  if (sqDist == 0.0F || (maxDistanceDelta >= 0.0F && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  // From (0, 0) towards (3, 4) with a step of 2, this gives (1.2, 1.6).
  return current + toVector / std::sqrt(sqDist) * maxDistanceDelta;
}

}  // namespace

// ---- Vector2

// The read-only index shares the checked one below.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }
float& Vector2::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    default: ThrowBadIndex("Vector2");
  }
}
Vector2 Vector2::normalized() const {
  const float mag = magnitude();
  // A NaN length fails this comparison too, so it also yields zero.
  return mag > kEpsilon ? *this / mag : zero();
}
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
// t outside 0 to 1 extrapolates: from 2 to 4 with t = 1.5 gives 5. Lerp clamps t first and so
// stays between the ends.
Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  return MoveTowardsVector(current, target, maxDistanceDelta);
}
Vector2 Vector2::Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
Vector2 Vector2::Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
// Expects a limit of zero or more, as only its square is compared. A zero vector never reaches the
// division, because 0 is not greater than the squared limit.
Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
  const float sqrMag = vector.sqrMagnitude();
  if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
  return vector;
}
float Vector2::Angle(Vector2 from, Vector2 to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < kEpsilonNormalSqrt) return 0.0F;
  // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
  const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0F, 1.0F);
  return static_cast<float>(std::acos(static_cast<double>(dot))) * Mathf::Rad2Deg;
}
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  const float unsignedAngle = Angle(from, to);
  // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 90, and the reverse gives
  // -90.
  return unsignedAngle * Mathf::Sign(from.x * to.y - from.y * to.x);
}
// inNormal must have unit length. Direction (1, -1) with normal (0, 1) gives (1, 1), but with
// normal (0, 2) it gives (1, 7).
Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
  const float factor = -2.0F * Dot(inNormal, inDirection);
  return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
}
Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  return SmoothDampVector<Vector2>(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// ---- Vector3

// The read-only index shares the checked one below.
float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }
float& Vector3::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: ThrowBadIndex("Vector3");
  }
}
Vector3 Vector3::normalized() const {
  const float mag = magnitude();
  return mag > kEpsilon ? *this / mag : zero();
}
float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  return MoveTowardsVector(current, target, maxDistanceDelta);
}
Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)}; }
Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
  const float sqrMag = vector.sqrMagnitude();
  if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
  return vector;
}
float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < kEpsilonNormalSqrt) return 0.0F;
  const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0F, 1.0F);
  return static_cast<float>(std::acos(static_cast<double>(dot))) * Mathf::Rad2Deg;
}
// The axis only decides the sign; the size is the full angle between the vectors, not the angle
// measured around the axis. From x to y, axis (0, 0, 1) gives 90 and (0, 0, -1) gives -90.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  const float unsignedAngle = Angle(from, to);
  return unsignedAngle * Mathf::Sign(Dot(axis, Cross(from, to)));
}
Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
  const float sqrMag = Dot(onNormal, onNormal);
  if (sqrMag < Mathf::Epsilon()) return zero();
  // Dividing by the squared length means onNormal need not be normalised: (3, 4, 0) on (2, 0, 0)
  // gives 6 / 4 = 1.5, hence (3, 0, 0).
  return onNormal * (Dot(vector, onNormal) / sqrMag);
}
// Removes the part along the normal. For a near-zero normal, Project returns zero and the vector
// comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
  return vector - Project(vector, planeNormal);
}
Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
  const float factor = -2.0F * Dot(inNormal, inDirection);
  return inNormal * factor + inDirection;
}
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  return SmoothDampVector<Vector3>(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// ---- Vector4

// The read-only index shares the checked one below.
float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }
float& Vector4::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: ThrowBadIndex("Vector4");
  }
}
Vector4 Vector4::normalized() const {
  const float mag = magnitude();
  return mag > kEpsilon ? *this / mag : zero();
}
float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}
Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
  return MoveTowardsVector(current, target, maxDistanceDelta);
}
// Works per component, so the result may equal neither argument.
Vector4 Vector4::Min(Vector4 a, Vector4 b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}
Vector4 Vector4::Max(Vector4 a, Vector4 b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}
// As with Vector3, b may have any length: (1, 2, 3, 4) on (0, 0, 0, 2) gives (0, 0, 0, 4).
Vector4 Vector4::Project(Vector4 a, Vector4 b) {
  const float sqrMag = Dot(b, b);
  if (sqrMag < Mathf::Epsilon()) return zero();
  return b * (Dot(a, b) / sqrMag);
}

}  // namespace Engine
