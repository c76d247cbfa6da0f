// Rigidbody2D: component state, forwarded to its body in the Box2D world while it is registered there.
#include "platform/physics/rigidbody2d.h"

#include <cmath>
#include <string>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/internal/geometry2d.h"
#include "platform/physics/internal/physics_system.h"
#include "platform/physics/internal/world2d.h"
#include "platform/system/exceptions.h"

namespace Engine {

namespace {
// Holds a 2D body's settings and velocities and mirrors them into its Box2D body while one exists.
// There are two stages to check: proxy_ is set while the component is registered, and proxy_->b
// once the world has built the Box2D body, so code touching the body tests both. Simple properties
// go straight to the live body, mass and body type are flagged for the world to apply at its next
// sync, and moves wait in the proxy for a step. The public interface uses degrees, Box2D radians.
constexpr float kRadToDeg = 57.2957795131F;
}

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  // The qualified name spells out that this class's own OnDisable runs, as a virtual call from a
  // destructor would not reach a derived override anyway.
  if (proxy_ != nullptr) Rigidbody2D::OnDisable();
}

void Rigidbody2D::OnEnable() {
  if (proxy_ != nullptr) return;
  Detail::PhysicsSystem::Retain();
  Detail::PhysicsSystem::World2DInstance().Register(*this);
}

void Rigidbody2D::OnDisable() {
  if (proxy_ == nullptr) return;
  Detail::PhysicsSystem::World2DInstance().Unregister(*this);
  Detail::PhysicsSystem::Release();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
  if (value == bodyType_) return;
  bodyType_ = value;
  // RebuildBody starts a dynamic body from these fields, so clearing them makes the new body start
  // at rest.
  velocity_ = Vector2{};
  angularVelocity_ = 0.0F;
  if (proxy_ != nullptr) Detail::PhysicsSystem::World2DInstance().BodyChanged(*this);
}

void Rigidbody2D::SetMass(float value) {
  if (!(value > 0.0F) || !std::isfinite(value)) {
    throw System::ArgumentOutOfRangeException("value", "mass must be positive and finite, got " + std::to_string(value));
  }
  mass_ = value;
  // Needs no rebuild: the next World2D::Sync sees the flag and rescales the mass data in
  // ApplyMass.
  if (proxy_ != nullptr) proxy_->massDirty = true;
}

void Rigidbody2D::SetGravityScale(float value) {
  gravityScale_ = value;
  // The stored copy is still needed, because RebuildBody reads it whenever the Box2D body is made
  // anew.
  if (proxy_ != nullptr && proxy_->b != nullptr) proxy_->b->SetGravityScale(value);
}

void Rigidbody2D::SetDrag(float value) {
  drag_ = value < 0.0F ? 0.0F : value;
  if (proxy_ != nullptr && proxy_->b != nullptr) proxy_->b->SetLinearDamping(drag_);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
  freezeRotation_ = value;
  if (proxy_ != nullptr && proxy_->b != nullptr) proxy_->b->SetFixedRotation(value);
}

Vector2 Rigidbody2D::velocity() const {
  if (proxy_ != nullptr && proxy_->b != nullptr) return Detail::FromB2(proxy_->b->GetLinearVelocity());
  return velocity_;
}

void Rigidbody2D::SetVelocity(const Vector2& value) {
  if (bodyType_ != RigidbodyType2D::Dynamic) return;
  // PushVelocity writes both velocities to the body, so the live spin is fetched first; a stale
  // stored spin would otherwise overwrite it.
  if (proxy_ != nullptr && proxy_->b != nullptr) angularVelocity_ = angularVelocity();
  velocity_ = value;
  if (proxy_ != nullptr) Detail::World2D::PushVelocity(*proxy_);
}

float Rigidbody2D::angularVelocity() const {
  if (proxy_ != nullptr && proxy_->b != nullptr) return proxy_->b->GetAngularVelocity() * kRadToDeg;
  return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float value) {
  if (bodyType_ != RigidbodyType2D::Dynamic) return;
  // Same reason as in SetVelocity, the other way round: the live linear velocity must survive the
  // push.
  if (proxy_ != nullptr && proxy_->b != nullptr) velocity_ = velocity();
  angularVelocity_ = value;
  if (proxy_ != nullptr) Detail::World2D::PushVelocity(*proxy_);
}

Vector2 Rigidbody2D::position() const {
  if (proxy_ != nullptr && proxy_->b != nullptr) return Detail::FromB2(proxy_->b->GetPosition());
  return Detail::PoseOf(*transform()).position;
}

float Rigidbody2D::rotation() const {
  if (proxy_ != nullptr && proxy_->b != nullptr) return proxy_->b->GetAngle() * kRadToDeg;
  return Detail::PoseOf(*transform()).angle * kRadToDeg;
}

void Rigidbody2D::MovePosition(const Vector2& position) {
  if (proxy_ == nullptr) {
    // The 2D position has no depth, so the transform's z is carried over.
    const Vector3 old = transform()->position();
    transform()->SetPosition(Vector3{position.x, position.y, old.z});
    return;
  }
  proxy_->movePosition = position;
}

void Rigidbody2D::MoveRotation(float angleDegrees) {
  if (proxy_ == nullptr) {
    // Replaces the turn about z alone and keeps the tilt about x and y.
    const Vector3 euler = transform()->eulerAngles();
    transform()->SetEulerAngles(Vector3{euler.x, euler.y, angleDegrees});
    return;
  }
  proxy_->moveRotation = angleDegrees;
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
  if (bodyType_ != RigidbodyType2D::Dynamic) return;
  if (proxy_ != nullptr && proxy_->b != nullptr) {
    if (mode == ForceMode2D::Force) {
      proxy_->b->ApplyForceToCenter(Detail::ToB2(force), true);
    } else {
      proxy_->b->ApplyLinearImpulseToCenter(Detail::ToB2(force), true);
    }
    return;
  }
  // With no Box2D body yet, the push goes into the stored velocity that RebuildBody hands over. At
  // mass 2 and a step of 0.02 s, a Force of 10 adds 0.1 and an Impulse of 10 adds 5.
  const float scale = mode == ForceMode2D::Force ? Time::fixedDeltaTime() / mass_ : 1.0F / mass_;
  velocity_ = velocity_ + force * scale;
}

}  // namespace Engine
