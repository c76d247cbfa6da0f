// A 3D collider's shape in world space, computed from its component and transform: shared by the simulation
// (building shapes and poses), the queries (containment, closest point), bounds and the debug outlines.
#pragma once

#include "platform/math/bounds.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/collider.h"

namespace Engine::Detail {

struct Geometry3D {
  ColliderShape3D kind = ColliderShape3D::Box;
  Vector3 center{};           // world
  Quaternion rotation = Quaternion::identity();
  Vector3 halfExtents{};      // box
  float radius = 0.0F;        // sphere, capsule
  float halfSegment = 0.0F;   // capsule: half the length of the core segment
  int axis = 1;               // capsule
  Vector3 localOffset{};      // the centre in the object's frame, scaled

  Vector3 ToLocal(const Vector3& world) const;
  Vector3 ToWorld(const Vector3& local) const;
  // Strictly inside.
  bool Contains(const Vector3& point) const;
  Vector3 ClosestPoint(const Vector3& point) const;
  Bounds WorldBounds() const;
};

Geometry3D GeometryOf(const Collider& collider);

}  // namespace Engine::Detail
