// Two-component float vector with the engine's value semantics (approximate ==, zero for tiny normalisation).
#pragma once

#include <cmath>
#include <limits>

namespace Engine {

struct Vector2 {
  float x = 0.0F;
  float y = 0.0F;

  // Vectors closer than this are equal; shorter than this normalise to zero.
  static constexpr float kEpsilon = 0.00001F;
  static constexpr float kEpsilonNormalSqrt = 1e-15F;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  float operator[](int index) const;
  float& operator[](int index);

  void Set(float newX, float newY) { x = newX; y = newY; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;
  void Normalize() { *this = normalized(); }

  static constexpr Vector2 zero() { return {0.0F, 0.0F}; }
  static constexpr Vector2 one() { return {1.0F, 1.0F}; }
  static constexpr Vector2 up() { return {0.0F, 1.0F}; }
  static constexpr Vector2 down() { return {0.0F, -1.0F}; }
  static constexpr Vector2 left() { return {-1.0F, 0.0F}; }
  static constexpr Vector2 right() { return {1.0F, 0.0F}; }
  static constexpr Vector2 positiveInfinity() {
    return {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  }
  static constexpr Vector2 negativeInfinity() {
    return {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b);
  static Vector2 Max(Vector2 a, Vector2 b);
  static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
  // Unsigned angle in degrees, 0..180.
  static float Angle(Vector2 from, Vector2 to);
  // Angle in degrees from `from` to `to`, positive counter-clockwise.
  static float SignedAngle(Vector2 from, Vector2 to);
  static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
  static Vector2 Perpendicular(Vector2 inDirection) { return {-inDirection.y, inDirection.x}; }
  // Critically damped approach to `target`; `deltaTime` is the frame time the caller steps by.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
  Vector2& operator/=(float d) { x /= d; y /= d; return *this; }
};

inline Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
// Component-wise product, as the engine defines Vector2 * Vector2.
inline Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
inline Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
inline Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
inline Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
inline Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
// Approximate: equal when the difference is shorter than kEpsilon.
inline bool operator==(Vector2 a, Vector2 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
}
inline bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

}  // namespace Engine
