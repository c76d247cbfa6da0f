// Four-component float vector with the engine's value semantics (approximate ==, zero for tiny normalisation).
#pragma once

#include <cmath>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Engine {

// Holds four floats as a plain value and gives them vector arithmetic, conversions to and from the
// shorter vectors, and length-based operations. Arguments are passed by value, so the free
// operators and the static functions return new vectors, while Set, Normalize, the compound
// operators and the writable index change the object in place. Length, normalisation, distance and
// equality all rest on sqrMagnitude(), which counts w like the other three components.
struct Vector4 {
  float x = 0.0F;
  float y = 0.0F;
  float z = 0.0F;
  float w = 0.0F;

  // Serves two purposes: the length at or below which normalized() gives zero, and the distance
  // below which == holds.
  static constexpr float kEpsilon = 0.00001F;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // w becomes 0, not 1, so a caller that needs another w must set it.
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0F) {}
  constexpr Vector4(float x_, float y_) : x(x_), y(y_), z(0.0F), w(0.0F) {}
  // Implicit both ways with Vector2 and Vector3, as in the engine: missing components are 0.
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0F) {}    // NOLINT(google-explicit-constructor)
  constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0F), w(0.0F) {}   // NOLINT(google-explicit-constructor)
  // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6).
  constexpr operator Vector3() const { return {x, y, z}; }             // NOLINT(google-explicit-constructor)
  constexpr operator Vector2() const { return {x, y}; }                // NOLINT(google-explicit-constructor)

  float operator[](int index) const;
  // Indices 0 to 3 reach x, y, z and w; others raise System::IndexOutOfRangeException.
  float& operator[](int index);

  void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  Vector4 normalized() const;
  void Normalize() { *this = normalized(); }

  static constexpr Vector4 zero() { return {0.0F, 0.0F, 0.0F, 0.0F}; }
  static constexpr Vector4 one() { return {1.0F, 1.0F, 1.0F, 1.0F}; }

  static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b);
  static Vector4 Lerp(Vector4 a, Vector4 b, float t);
  static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t);
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
  static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static Vector4 Min(Vector4 a, Vector4 b);
  static Vector4 Max(Vector4 a, Vector4 b);
  static Vector4 Project(Vector4 a, Vector4 b);

  Vector4& operator+=(Vector4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  Vector4& operator-=(Vector4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  Vector4& operator*=(float d) { x *= d; y *= d; z *= d; w *= d; return *this; }
  Vector4& operator/=(float d) { x /= d; y /= d; z /= d; w /= d; return *this; }
};

inline Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
inline Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
inline Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
inline Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
// Approximate: equal when the difference is shorter than kEpsilon.
inline bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon; }
// The tolerance covers the whole difference, not each axis: four components that each differ by
// 0.000006 give a squared length of 1.44e-10, above the limit of 1e-10, so the vectors are
// unequal. A NaN component makes a vector unequal even to itself.
inline bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

}  // namespace Engine
