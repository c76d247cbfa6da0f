// Half-lines from an origin along a unit direction, in 3D and 2D.
#pragma once

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Engine {

// Pairs an origin with a direction and finds points along it by scaling the direction and adding
// the origin. The constructors and SetDirection normalise, so GetPoint's argument is a true
// length: direction (0, 0, 5) is stored as (0, 0, 1), and GetPoint(2) lies 2 units away.
struct Ray {
  constexpr Ray() = default;
  // The direction is stored normalised (zero stays zero).
  Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

  Vector3 origin() const { return origin_; }
  void SetOrigin(Vector3 value) { origin_ = value; }
  Vector3 direction() const { return direction_; }
  void SetDirection(Vector3 value) { direction_ = value.normalized(); }
  Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vector3 origin_{};
  Vector3 direction_{};
};

struct Ray2D {
  // The direction starts as zero, so GetPoint returns the origin until SetDirection is called.
  constexpr Ray2D() = default;
  Ray2D(Vector2 origin, Vector2 direction) : origin_(origin), direction_(direction.normalized()) {}

  Vector2 origin() const { return origin_; }
  void SetOrigin(Vector2 value) { origin_ = value; }
  Vector2 direction() const { return direction_; }
  void SetDirection(Vector2 value) { direction_ = value.normalized(); }
  Vector2 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vector2 origin_{};
  Vector2 direction_{};
};

}  // namespace Engine
