// Axis-aligned 3D box stored as centre and half-size (extents).
#pragma once

#include "platform/math/ray.h"
#include "platform/math/vector3.h"

namespace Engine {

struct Bounds {
  constexpr Bounds() = default;
  Bounds(Vector3 center, Vector3 size) : center_(center), extents_(size * 0.5F) {}

  Vector3 center() const { return center_; }
  void SetCenter(Vector3 value) { center_ = value; }
  Vector3 extents() const { return extents_; }
  void SetExtents(Vector3 value) { extents_ = value; }
  Vector3 size() const { return extents_ * 2.0F; }
  void SetSize(Vector3 value) { extents_ = value * 0.5F; }
  Vector3 min() const { return center_ - extents_; }
  Vector3 max() const { return center_ + extents_; }
  // The corner setters keep the opposite corner.
  void SetMin(Vector3 value) { SetMinMax(value, max()); }
  void SetMax(Vector3 value) { SetMinMax(min(), value); }
  void SetMinMax(Vector3 min, Vector3 max);

  // Grows the box to include the point or the other box.
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  // Grows the size by `amount` on every axis (half on each side).
  void Expand(float amount);
  void Expand(Vector3 amount);

  // Inclusive of the faces.
  bool Contains(Vector3 point) const;
  // True when the boxes touch or overlap.
  bool Intersects(const Bounds& other) const;
  // Distance along the ray to the first face it enters (0 when it starts inside).
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const { float unused = 0.0F; return IntersectRay(ray, unused); }
  // The point of the box nearest to `point` (the point itself when inside).
  Vector3 ClosestPoint(Vector3 point) const;
  float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

 private:
  Vector3 center_{};
  Vector3 extents_{};
};

inline bool operator==(const Bounds& a, const Bounds& b) { return a.center() == b.center() && a.extents() == b.extents(); }
inline bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace Engine
