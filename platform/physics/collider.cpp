// 3D colliders: registration with the Bullet world while active and enabled, and geometry queries.
#include "platform/physics/collider.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/internal/geometry3d.h"
#include "platform/physics/internal/contacts.h"
#include "platform/physics/internal/physics_system.h"
#include "platform/physics/internal/world3d.h"
#include "platform/physics/rigidbody.h"
#include "platform/system/exceptions.h"

namespace Engine {

// Ties a 3D collider to the physics world for as long as it is enabled, with a non-null proxy_
// meaning that it is registered. Changes to the trigger flag, material or shape are stored at once
// but reported to the world only while registered. Destruction first notes the address, so that a
// running contact dispatch stops handing this collider out, and then undoes any registration that
// is left.
Collider::~Collider() {
  Detail::NoteColliderFreed(this);
  if (proxy_ != nullptr) Collider::OnDisable();  // an engine reset frees components without OnDisable
}

void Collider::OnEnable() {
  // Keeps a repeated enable from retaining the physics system twice for a single release.
  if (proxy_ != nullptr) return;
  Detail::PhysicsSystem::Retain();
  Detail::PhysicsSystem::World3DInstance().Register(*this);
}

void Collider::OnDisable() {
  if (proxy_ == nullptr) return;
  // Must come before Release, which may free the world when its last user goes.
  Detail::PhysicsSystem::World3DInstance().Unregister(*this);
  Detail::PhysicsSystem::Release();
}

void Collider::SetIsTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  if (proxy_ != nullptr) Detail::PhysicsSystem::World3DInstance().ColliderChanged(*this, true);
}

void Collider::SetMaterial(const PhysicMaterial& value) {
  material_ = value;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (proxy_ != nullptr) Detail::PhysicsSystem::World3DInstance().ColliderChanged(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (gameObject() == nullptr) return nullptr;
  return GetComponentInParent<Rigidbody>(true);
}

Bounds Collider::bounds() const {
  if (!isActiveAndEnabled()) return Bounds(transform()->position(), Vector3{});
  return Detail::GeometryOf(*this).WorldBounds();
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  return Detail::GeometryOf(*this).ClosestPoint(position);
}

void CapsuleCollider::SetDirection(int value) {
  // Checked before the assignment, so a rejected value leaves the direction and shape untouched.
  if (value < 0 || value > 2) {
    throw System::ArgumentOutOfRangeException("value", "direction is 0 (x), 1 (y) or 2 (z), got " + std::to_string(value));
  }
  direction_ = value;
  ShapeChanged();
}

}  // namespace Engine
