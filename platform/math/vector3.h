// Three-component float vector with the engine's value semantics (approximate ==, zero for tiny normalisation).
#pragma once

#include <cmath>
#include <limits>

#include "platform/math/vector2.h"

namespace Engine {

// Holds three floats with the arithmetic, products and named directions that the rotation, ray and
// plane code is built on. Operators and static functions take vectors by value and return new
// ones, while the compound operators, Set, Normalize and the member Scale change the vector in
// place. Conversion to and from Vector2 is implicit, so a 3D vector can be passed where a 2D one
// is expected and loses its z without a cast. Equality is approximate, but the other operators
// work on the raw components.
struct Vector3 {
  float x = 0.0F;
  float y = 0.0F;
  float z = 0.0F;

  // A distance, not a per-component tolerance; operator== squares it to compare with a squared
  // length.
  static constexpr float kEpsilon = 0.00001F;
  static constexpr float kEpsilonNormalSqrt = 1e-15F;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0F) {}
  // Implicit both ways with Vector2, as in the engine: z is 0 going up and dropped going down.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0F) {}  // NOLINT(google-explicit-constructor)
  constexpr operator Vector2() const { return {x, y}; }     // NOLINT(google-explicit-constructor)

  float operator[](int index) const;
  float& operator[](int index);

  void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Avoids the square root, so it suits comparisons and zero tests. Compare it with a squared
  // limit: length 3 gives 9.
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;
  void Normalize() { *this = normalized(); }

  static constexpr Vector3 zero() { return {0.0F, 0.0F, 0.0F}; }
  static constexpr Vector3 one() { return {1.0F, 1.0F, 1.0F}; }
  static constexpr Vector3 up() { return {0.0F, 1.0F, 0.0F}; }
  static constexpr Vector3 down() { return {0.0F, -1.0F, 0.0F}; }
  static constexpr Vector3 left() { return {-1.0F, 0.0F, 0.0F}; }
  static constexpr Vector3 right() { return {1.0F, 0.0F, 0.0F}; }
  static constexpr Vector3 forward() { return {0.0F, 0.0F, 1.0F}; }
  static constexpr Vector3 back() { return {0.0F, 0.0F, -1.0F}; }
  static constexpr Vector3 positiveInfinity() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {inf, inf, inf};
  }
  static constexpr Vector3 negativeInfinity() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {-inf, -inf, -inf};
  }

  // For unit vectors this is the cosine of the angle between them: 1 when aligned, 0 when
  // perpendicular, -1 when opposite.
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Perpendicular to both inputs; swapping them flips its sign. Cross(up(), forward()) is right().
  // Parallel or zero inputs give zero, which Quaternion::LookRotation uses to detect an up vector
  // along forward.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b);
  static float Magnitude(Vector3 v) { return v.magnitude(); }
  static float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
  static Vector3 Normalize(Vector3 v) { return v.normalized(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Overwrites this vector, while the static overload with two arguments leaves its inputs alone
  // and returns the product.
  void Scale(Vector3 s) { x *= s.x; y *= s.y; z *= s.z; }
  static Vector3 Min(Vector3 a, Vector3 b);
  static Vector3 Max(Vector3 a, Vector3 b);
  static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
  // Unsigned angle in degrees, 0..180.
  static float Angle(Vector3 from, Vector3 to);
  // Angle in degrees from `from` to `to`, signed by the side of `axis` the turn goes round.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 Project(Vector3 vector, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
  static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
  // Critically damped approach to `target`; `deltaTime` is the frame time the caller steps by.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
  // The divisor is not checked: dividing by zero gives infinities, or NaN for components that are
  // zero.
  Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }
};

inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
inline Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
inline Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
// Approximate: equal when the difference is shorter than kEpsilon.
inline bool operator==(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  // Squared lengths are compared to avoid a square root. Vectors 0.000005 apart are equal and
  // those 0.00002 apart are not. Equality does not chain: a may equal b and b equal c while a and
  // c differ. Two infinite vectors compare unequal, since infinity minus infinity is NaN.
  return dx * dx + dy * dy + dz * dz < Vector3::kEpsilon * Vector3::kEpsilon;
}
inline bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

}  // namespace Engine
