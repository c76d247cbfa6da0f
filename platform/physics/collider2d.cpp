// 2D colliders: registration with the Box2D world while active and enabled, outlines and point tests.
#include "platform/physics/collider2d.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/internal/geometry2d.h"
#include "platform/physics/internal/contacts.h"
#include "platform/physics/internal/physics_system.h"
#include "platform/physics/internal/world2d.h"
#include "platform/physics/rigidbody2d.h"

namespace Engine {

// Registers a 2D collider with its physics world between enable and disable, using a non-null
// proxy_ as the sign of registration. Setters store their value first and then notify the world if
// there is a registration. Point tests go through the world's fixtures, while the outlines are
// computed from the collider's own fields.
Collider2D::~Collider2D() {
  Detail::NoteColliderFreed(this);
  if (proxy_ != nullptr) Collider2D::OnDisable();  // an engine reset frees components without OnDisable
}

void Collider2D::OnEnable() {
  if (proxy_ != nullptr) return;
  Detail::PhysicsSystem::Retain();
  Detail::PhysicsSystem::World2DInstance().Register(*this);
}

void Collider2D::OnDisable() {
  if (proxy_ == nullptr) return;
  // Unregister needs the world, which Release may free.
  Detail::PhysicsSystem::World2DInstance().Unregister(*this);
  Detail::PhysicsSystem::Release();
}

void Collider2D::SetIsTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  if (proxy_ != nullptr) Detail::PhysicsSystem::World2DInstance().ColliderChanged(*this, true);
}

void Collider2D::SetOffset(const Vector2& value) {
  offset_ = value;
  ShapeChanged();
}

void Collider2D::SetFriction(float value) {
  friction_ = value;
  ShapeChanged();
}

void Collider2D::SetBounciness(float value) {
  bounciness_ = value;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (proxy_ != nullptr) Detail::PhysicsSystem::World2DInstance().ColliderChanged(*this, false);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (gameObject() == nullptr) return nullptr;
  return GetComponentInParent<Rigidbody2D>(true);
}

Bounds Collider2D::bounds() const {
  if (!isActiveAndEnabled()) return Bounds(transform()->position(), Vector3{});
  return Detail::WorldBounds2D(*this);
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
  // Without a registration there are no fixtures, so a disabled collider contains no point.
  if (proxy_ == nullptr) return false;
  Detail::PhysicsSystem::World2DInstance().Sync(false);
  // One collider may own several fixtures, as a concave polygon is split into triangles; a hit in
  // one is enough. The point is in world space.
  for (const b2Fixture* fixture : proxy_->fixtures) {
    if (fixture->TestPoint(Detail::ToB2(point))) return true;
  }
  return false;
}

std::vector<Vector2> BoxCollider2D::LocalOutline() const {
  const Vector2 h{size_.x * 0.5F, size_.y * 0.5F};
  const Vector2 o = offset();
  // Corners run from the lower left through the lower right: size (2, 1) with offset (1, 0) gives
  // (0, -0.5), (2, -0.5), (2, 0.5), (0, 0.5).
  return {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
}

std::vector<Vector2> PolygonCollider2D::LocalOutline() const {
  std::vector<Vector2> out;
  // The offset goes into the copy only, so points_ stays unshifted and repeated calls do not add
  // it up.
  for (const Vector2& p : points_) out.push_back(p + offset());
  return out;
}

// Keeps the point order, which defines the segments, and does not repeat the first point at the
// end.
std::vector<Vector2> EdgeCollider2D::LocalOutline() const {
  std::vector<Vector2> out;
  for (const Vector2& p : points_) out.push_back(p + offset());
  return out;
}

}  // namespace Engine
