// A 2D collider's outline in its object's frame (scaled) and in the world: shared by the simulation, the bounds,
// the queries and the debug outlines.
#pragma once

#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/vector2.h"
#include "platform/physics/collider2d.h"

namespace Engine::Detail {

struct Pose2D {
  Vector2 position{};
  float angle = 0.0F;  // radians about z
  Vector2 Apply(const Vector2& local) const;
};

Pose2D PoseOf(const Transform& transform);

struct Geometry2D {
  ColliderShape2D kind = ColliderShape2D::Box;
  std::vector<Vector2> points;  // object frame, scaled (a circle: its centre)
  float radius = 0.0F;          // circle
  Vector2 scale{1.0F, 1.0F};
};

Geometry2D GeometryOf(const Collider2D& collider);
// The outline in world space (a circle as a polygon of `circleSegments` points).
std::vector<Vector2> WorldOutline(const Collider2D& collider, int circleSegments = 24);
Bounds WorldBounds2D(const Collider2D& collider);

}  // namespace Engine::Detail
