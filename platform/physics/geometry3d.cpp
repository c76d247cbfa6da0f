// World-space geometry of 3D colliders from their components and transforms.
#include "platform/physics/internal/geometry3d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"

namespace Engine::Detail {
namespace {

// Reduces a box, sphere or capsule collider to a world centre, a rotation and sizes that already
// include the scale, then answers containment, closest-point and bounds questions from those
// values. Point queries go through ToLocal, work on an origin-centred shape, and closest points
// found there return through ToWorld. GeometryOf takes a snapshot, so a result has to be computed
// again after the transform or collider changes.
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Component(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

}  // namespace

Geometry3D GeometryOf(const Collider& collider) {
  Geometry3D g;
  const Transform* transform = collider.transform();
  const Vector3 scale = Abs(transform->lossyScale());
  g.kind = collider.shapeKind();
  g.rotation = transform->rotation();
  Vector3 localCenter{};
  switch (g.kind) {
    case ColliderShape3D::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      localCenter = box.center();
      g.halfExtents = Vector3::Scale(Abs(box.size()), scale) * 0.5F;
      break;
    }
    case ColliderShape3D::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(collider);
      localCenter = sphere.center();
      g.radius = std::fabs(sphere.radius()) * std::max({scale.x, scale.y, scale.z});
      break;
    }
    case ColliderShape3D::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      localCenter = capsule.center();
      g.axis = capsule.direction();
      float across = 0.0F;
      for (int a = 0; a < 3; ++a) {
        // The round part takes the larger of the two scales across the axis; scale along the axis
        // affects only the height.
        if (a != g.axis) across = std::max(across, Component(scale, a));
      }
      g.radius = std::fabs(capsule.radius()) * across;
      const float height = std::fabs(capsule.height()) * Component(scale, g.axis);
      // The height includes both caps: height 4 and radius 1 leave a half segment of 1. A capsule
      // shorter than its own diameter gets 0 and behaves as a sphere, and the value never goes
      // negative, which the clamp in SegmentPoint relies on.
      g.halfSegment = std::max(0.0F, height * 0.5F - g.radius);
      break;
    }
  }
  // The signed scale is used here, unlike for the sizes, so a mirrored object moves its centre to
  // the other side.
  g.localOffset = Vector3::Scale(localCenter, transform->lossyScale());
  g.center = transform->position() + g.rotation * g.localOffset;
  return g;
}

Vector3 Geometry3D::ToLocal(const Vector3& world) const {
  return Quaternion::Inverse(rotation) * (world - center);
}

Vector3 Geometry3D::ToWorld(const Vector3& local) const { return center + rotation * local; }

namespace {
Vector3 AxisVector(int axis) {
  return axis == 0 ? Vector3{1, 0, 0} : (axis == 1 ? Vector3{0, 1, 0} : Vector3{0, 0, 1});
}
// The point of the capsule's core segment nearest to a local point.
Vector3 SegmentPoint(const Geometry3D& g, const Vector3& local) {
  const float t = std::clamp(Component(local, g.axis), -g.halfSegment, g.halfSegment);
  return AxisVector(g.axis) * t;
}
}  // namespace

bool Geometry3D::Contains(const Vector3& point) const {
  const Vector3 p = ToLocal(point);
  switch (kind) {
    case ColliderShape3D::Box:
      // The comparisons are strict, so a point on a face is outside and a box with a zero extent
      // contains nothing.
      return std::fabs(p.x) < halfExtents.x && std::fabs(p.y) < halfExtents.y && std::fabs(p.z) < halfExtents.z;
    case ColliderShape3D::Sphere:
      return p.sqrMagnitude() < radius * radius;
    case ColliderShape3D::Capsule:
      return (p - SegmentPoint(*this, p)).sqrMagnitude() < radius * radius;
  }
  return false;
}

Vector3 Geometry3D::ClosestPoint(const Vector3& point) const {
  const Vector3 p = ToLocal(point);
  switch (kind) {
    case ColliderShape3D::Box:
      return ToWorld({std::clamp(p.x, -halfExtents.x, halfExtents.x), std::clamp(p.y, -halfExtents.y, halfExtents.y),
                      std::clamp(p.z, -halfExtents.z, halfExtents.z)});
    case ColliderShape3D::Sphere:
    case ColliderShape3D::Capsule: {
      const Vector3 core = kind == ColliderShape3D::Sphere ? Vector3{} : SegmentPoint(*this, p);
      const Vector3 away = p - core;
      // A point inside or on the surface is its own answer. Returning early also keeps a point
      // lying on the core from reaching normalized() with a zero vector.
      if (away.sqrMagnitude() <= radius * radius) return point;
      return ToWorld(core + away.normalized() * radius);
    }
  }
  return point;
}

Bounds Geometry3D::WorldBounds() const {
  Vector3 half{};
  if (kind == ColliderShape3D::Box) {
    // Extent of a rotated box: the absolute rotation matrix applied to the half extents.
    const Vector3 ax = rotation * Vector3{halfExtents.x, 0, 0};
    const Vector3 ay = rotation * Vector3{0, halfExtents.y, 0};
    const Vector3 az = rotation * Vector3{0, 0, halfExtents.z};
    // Summing absolute values finds the farthest corner on each world axis. Half extents of (1, 1,
    // 1) turned 45 degrees about z give about (1.41, 1.41, 1).
    half = Abs(ax) + Abs(ay) + Abs(az);
  } else {
    const Vector3 segment = kind == ColliderShape3D::Capsule ? Abs(rotation * (AxisVector(axis) * halfSegment))
                                                             : Vector3{};
    // The radius reaches equally far in each direction whatever the rotation, so only the
    // capsule's core segment has to be rotated.
    half = segment + Vector3{radius, radius, radius};
  }
  return Bounds(center, half * 2.0F);
}

}  // namespace Engine::Detail
