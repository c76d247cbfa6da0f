// Infinite plane given by a unit normal and the signed distance of the origin from it (dot(n, p) + d = 0).
#pragma once

#include "platform/math/ray.h"
#include "platform/math/vector3.h"

namespace Engine {

struct Plane {
  constexpr Plane() = default;
  // The normal is stored normalised.
  Plane(Vector3 inNormal, Vector3 inPoint);
  Plane(Vector3 inNormal, float d);
  // Through three points, facing the side from which a, b, c run clockwise.
  Plane(Vector3 a, Vector3 b, Vector3 c);

  Vector3 normal() const { return normal_; }
  void SetNormal(Vector3 value) { normal_ = value; }
  float distance() const { return distance_; }
  void SetDistance(float value) { distance_ = value; }
  Plane flipped() const { return Plane(-normal_, -distance_); }
  void Flip() { normal_ = -normal_; distance_ = -distance_; }
  void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) { *this = Plane(inNormal, inPoint); }
  void Set3Points(Vector3 a, Vector3 b, Vector3 c) { *this = Plane(a, b, c); }
  void Translate(Vector3 translation) { distance_ += Vector3::Dot(normal_, translation); }

  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal_, point) + distance_; }
  // True when the point is on the side the normal points to.
  bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0F; }
  bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
  Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal_ * GetDistanceToPoint(point); }
  // Distance along the ray to the plane; hits only when that distance is > 0. A parallel ray gives false and
  // enter 0; a plane behind the ray gives false with the (negative) distance in enter.
  bool Raycast(const Ray& ray, float& enter) const;

 private:
  Vector3 normal_{};
  float distance_ = 0.0F;
};

}  // namespace Engine
