// 3D colliders: the base Collider (trigger flag, enabled flag, material, world bounds, attached body) and the
// box, sphere and capsule shapes. Sizes are in the object's local space and scale with the transform.
#pragma once

#include "platform/engine/component.h"
#include "platform/math/bounds.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

namespace Engine {

namespace Detail {
struct ColliderProxy3D;
class World3D;
}

enum class ColliderShape3D { Box, Sphere, Capsule };

class Collider : public Behaviour {
public:
  ~Collider() override;

  bool isTrigger() const noexcept { return isTrigger_; }
  void SetIsTrigger(bool value);
  const PhysicMaterial& material() const noexcept { return material_; }
  void SetMaterial(const PhysicMaterial& value);
  PhysicMaterial& sharedMaterial() noexcept { return material_; }

  // The body this collider moves with: a Rigidbody on its object or the nearest parent's; nullptr when static.
  Rigidbody* attachedRigidbody() const;
  // World-space axis-aligned box around the collider (empty, at the transform, while disabled or inactive).
  Bounds bounds() const;
  // The point of the collider nearest to `position` (the position itself when inside).
  Vector3 ClosestPoint(const Vector3& position) const;

  virtual ColliderShape3D shapeKind() const noexcept = 0;

  void OnEnable() override;
  void OnDisable() override;

protected:
  Collider() = default;
  // Size, centre or direction changed: the simulation rebuilds the shape before the next step.
  void ShapeChanged();

private:
  friend struct Detail::ColliderProxy3D;
  friend class Detail::World3D;
  bool isTrigger_ = false;
  PhysicMaterial material_;
  Detail::ColliderProxy3D* proxy_ = nullptr;
};

class BoxCollider final : public Collider {
public:
  Vector3 center() const noexcept { return center_; }
  void SetCenter(const Vector3& value) { center_ = value; ShapeChanged(); }
  Vector3 size() const noexcept { return size_; }
  // Negative sizes count by their magnitude.
  void SetSize(const Vector3& value) { size_ = value; ShapeChanged(); }
  ColliderShape3D shapeKind() const noexcept override { return ColliderShape3D::Box; }

private:
  Vector3 center_{0.0F, 0.0F, 0.0F};
  Vector3 size_{1.0F, 1.0F, 1.0F};
};

class SphereCollider final : public Collider {
public:
  Vector3 center() const noexcept { return center_; }
  void SetCenter(const Vector3& value) { center_ = value; ShapeChanged(); }
  float radius() const noexcept { return radius_; }
  void SetRadius(float value) { radius_ = value; ShapeChanged(); }
  ColliderShape3D shapeKind() const noexcept override { return ColliderShape3D::Sphere; }

private:
  Vector3 center_{0.0F, 0.0F, 0.0F};
  float radius_ = 0.5F;
};

// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z); height is the whole length including the caps
// and is never less than the diameter.
class CapsuleCollider final : public Collider {
public:
  Vector3 center() const noexcept { return center_; }
  void SetCenter(const Vector3& value) { center_ = value; ShapeChanged(); }
  float radius() const noexcept { return radius_; }
  void SetRadius(float value) { radius_ = value; ShapeChanged(); }
  float height() const noexcept { return height_; }
  void SetHeight(float value) { height_ = value; ShapeChanged(); }
  int direction() const noexcept { return direction_; }
  // Raises System::ArgumentOutOfRangeException outside 0..2.
  void SetDirection(int value);
  ColliderShape3D shapeKind() const noexcept override { return ColliderShape3D::Capsule; }

private:
  Vector3 center_{0.0F, 0.0F, 0.0F};
  float radius_ = 0.5F;
  float height_ = 2.0F;
  int direction_ = 1;
};

}  // namespace Engine
