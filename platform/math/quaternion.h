// Rotation quaternion (x, y, z, w) in the engine's convention: left-handed, y up, z forward; Euler angles in
// degrees applied Z first, then X, then Y (q = qy * qx * qz).
#pragma once

#include "platform/math/vector3.h"

namespace Engine {

struct Quaternion {
  float x = 0.0F;
  float y = 0.0F;
  float z = 0.0F;
  float w = 0.0F;

  // Rotations whose dot product is within this of 1 are the same rotation.
  static constexpr float kEpsilon = 0.000001F;

  // A default-constructed quaternion is (0, 0, 0, 0), as the engine's; use identity() for "no rotation".
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  float operator[](int index) const;
  float& operator[](int index);
  void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

  static constexpr Quaternion identity() { return {0.0F, 0.0F, 0.0F, 1.0F}; }

  // Euler angles in degrees, each in [0, 360); the identity reads exactly (0, 0, 0).
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // Angle in degrees and unit axis; the identity gives 0 and the x axis.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  void SetFromToRotation(Vector3 fromDirection, Vector3 toDirection) { *this = FromToRotation(fromDirection, toDirection); }
  void SetLookRotation(Vector3 view, Vector3 up = Vector3::up()) { *this = LookRotation(view, up); }

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // Rotation whose forward is `forward` and whose up is as close to `upwards` as possible; identity for a zero
  // forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
  static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
  static Quaternion Inverse(Quaternion rotation);
  // Spherical and normalised-linear interpolation; both take the shorter arc. Slerp/Lerp clamp t to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  // Angle in degrees between two rotations, 0..180.
  static float Angle(Quaternion a, Quaternion b);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Unit length; a quaternion too short to normalise becomes the identity.
  static Quaternion Normalize(Quaternion q);
};

// Hamilton product: applying the result rotates by `rhs` first, then by `lhs`.
Quaternion operator*(Quaternion lhs, Quaternion rhs);
// Rotates the point by the rotation.
Vector3 operator*(Quaternion rotation, Vector3 point);
// Same rotation when the dot product is within kEpsilon of 1 (q and -q, the same turn, do not compare equal).
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace Engine
