// 2D collider outlines from their components and transforms.
#include "platform/physics/internal/geometry2d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"

namespace Engine::Detail {

// Turns a 2D collider's local outline into world-space points and bounds in two stages. GeometryOf
// bakes the scale into the points and radius, and PoseOf reduces the transform to a position and
// one angle, which Apply uses to rotate first and then translate. Scale must therefore not be
// applied again after GeometryOf. The outline and bounds functions recompute both stages on each
// call, so they follow the transform as it is now.
Vector2 Pose2D::Apply(const Vector2& local) const {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {position.x + c * local.x - s * local.y, position.y + s * local.x + c * local.y};
}

Pose2D PoseOf(const Transform& transform) {
  const Vector3 position = transform.position();
  // The angle about z of the rotated x axis (exact for rotations about z, the only kind 2D content uses).
  const Vector3 right = transform.rotation() * Vector3{1.0F, 0.0F, 0.0F};
  return {{position.x, position.y}, std::atan2(right.y, right.x)};
}

Geometry2D GeometryOf(const Collider2D& collider) {
  Geometry2D g;
  const Vector3 scale = collider.transform()->lossyScale();
  g.kind = collider.shapeKind();
  g.scale = {std::fabs(scale.x), std::fabs(scale.y)};
  // The sign of the scale is kept here, so a negative scale mirrors the outline: with scale (-2,
  // 1) the point (1, 3) becomes (-2, 3).
  for (const Vector2& p : collider.LocalOutline()) g.points.push_back({p.x * scale.x, p.y * scale.y});
  if (g.kind == ColliderShape2D::Circle) {
    // A circle stays round under uneven scale by taking the larger factor: radius 0.5 with scale
    // (2, 3) gives 1.5.
    g.radius = std::fabs(static_cast<const CircleCollider2D&>(collider).radius()) * std::max(g.scale.x, g.scale.y);
  }
  return g;
}

std::vector<Vector2> WorldOutline(const Collider2D& collider, int circleSegments) {
  const Geometry2D g = GeometryOf(collider);
  const Pose2D pose = PoseOf(*collider.transform());
  std::vector<Vector2> out;
  if (g.kind == ColliderShape2D::Circle) {
    // The first point is the centre, so a circle's point list must not be empty here.
    const Vector2 center = pose.Apply(g.points.front());
    for (int i = 0; i < circleSegments; ++i) {
      const float a = 6.28318530718F * static_cast<float>(i) / static_cast<float>(circleSegments);
      out.push_back({center.x + g.radius * std::cos(a), center.y + g.radius * std::sin(a)});
    }
    return out;
  }
  for (const Vector2& p : g.points) out.push_back(pose.Apply(p));
  return out;
}

Bounds WorldBounds2D(const Collider2D& collider) {
  const float z = collider.transform()->position().z;
  const Geometry2D g = GeometryOf(collider);
  const Pose2D pose = PoseOf(*collider.transform());
  if (g.kind == ColliderShape2D::Circle) {
    const Vector2 c = pose.Apply(g.points.front());
    return Bounds(Vector3{c.x, c.y, z}, Vector3{g.radius * 2.0F, g.radius * 2.0F, 0.0F});
  }
  if (g.points.empty()) return Bounds(collider.transform()->position(), Vector3{});
  // Both corners start at a real outline point; starting from zero would pull the world origin
  // into the box.
  Vector2 lo = pose.Apply(g.points.front());
  Vector2 hi = lo;
  for (const Vector2& p : g.points) {
    const Vector2 w = pose.Apply(p);
    lo = Vector2::Min(lo, w);
    hi = Vector2::Max(hi, w);
  }
  Bounds b;
  b.SetMinMax(Vector3{lo.x, lo.y, z}, Vector3{hi.x, hi.y, z});
  return b;
}

}  // namespace Engine::Detail
