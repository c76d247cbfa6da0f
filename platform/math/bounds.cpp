// Axis-aligned box growth, containment and intersection.
#include "platform/math/bounds.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/math/mathf.h"

namespace Engine {

// Grows and queries a box by deriving its min and max corners, and turns changed corners back into
// centre and extents here: min 1 and max 5 give extents 2 and centre 3. Encapsulating a box adds
// two opposite corners as points, each through this method. Expand touches only the extents, so
// the centre stays put.
void Bounds::SetMinMax(Vector3 min, Vector3 max) {
  extents_ = (max - min) * 0.5F;
  center_ = min + extents_;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.center_ - other.extents_);
  Encapsulate(other.center_ + other.extents_);
}

void Bounds::Expand(float amount) {
  amount *= 0.5F;
  extents_ += Vector3(amount, amount, amount);
}

void Bounds::Expand(Vector3 amount) { extents_ += amount * 0.5F; }

bool Bounds::Contains(Vector3 p) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
  return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab test: the ray is inside the box between the largest entry and the smallest exit over the three axes.
  const Vector3 lo = min(), hi = max(), o = ray.origin(), d = ray.direction();
  float tMin = -std::numeric_limits<float>::infinity();
  float tMax = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these two faces never crosses them: it misses if it starts outside them,
    // otherwise this axis sets no limit. Skipping it also avoids dividing by zero.
    if (d[axis] == 0.0F) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) { distance = 0.0F; return false; }
      continue;
    }
    float t1 = (lo[axis] - o[axis]) / d[axis];
    float t2 = (hi[axis] - o[axis]) / d[axis];
    // A negative direction meets the hi face first; swapping keeps t1 as the entry.
    if (t1 > t2) std::swap(t1, t2);
    tMin = Mathf::Max(tMin, t1);
    tMax = Mathf::Min(tMax, t2);
  }
  // A negative tMax puts the box behind the origin; tMin above tMax means the ray leaves one pair
  // of faces before entering another.
  if (tMax < 0.0F || tMin > tMax) { distance = 0.0F; return false; }
  distance = tMin > 0.0F ? tMin : 0.0F;
  return true;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
  const Vector3 lo = min(), hi = max();
  return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

}  // namespace Engine
