// Rigidbody: component state, forwarded to its body in the Bullet world while it is registered there.
#include "platform/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/internal/physics_system.h"
#include "platform/physics/internal/world3d.h"
#include "platform/system/exceptions.h"

namespace Engine {

using Detail::FromBt;
using Detail::ToBt;

// Keeps a 3D body's settings and velocities in plain fields and passes changes on to the Bullet
// world while the component is registered there. A non-null proxy_ marks registration; setters
// such as SetMass store the value first and notify the world second, so they also work on a body
// that is not enabled. Getters for pose and velocity prefer the live Bullet body and fall back to
// the transform or the stored velocity. For velocities and forces, a Bullet body still built as
// kinematic counts as not live.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // An engine reset frees components without OnDisable.
  if (proxy_ != nullptr) OnDisable();
}

// The proxy check keeps Retain and Release paired: a second call while registered takes no further
// hold on the physics system.
void Rigidbody::OnEnable() {
  if (proxy_ != nullptr) return;
  Detail::PhysicsSystem::Retain();
  Detail::PhysicsSystem::World3DInstance().Register(*this);
}

void Rigidbody::OnDisable() {
  if (proxy_ == nullptr) return;
  // Unregister comes before Release, so the body leaves the world while this component still holds
  // the physics system.
  Detail::PhysicsSystem::World3DInstance().Unregister(*this);
  Detail::PhysicsSystem::Release();
}

void Rigidbody::SetMass(float value) {
  // The negated comparison also rejects NaN, for which value > 0 is false. The throw comes before
  // the assignment, so a bad value leaves the old mass in place.
  if (!(value > 0.0F) || !std::isfinite(value)) {
    throw System::ArgumentOutOfRangeException("value", "mass must be positive and finite, got " + std::to_string(value));
  }
  mass_ = value;
  if (proxy_ != nullptr) Detail::PhysicsSystem::World3DInstance().BodyChanged(*this);
}

void Rigidbody::SetDrag(float value) {
  drag_ = value < 0.0F ? 0.0F : value;
  if (proxy_ != nullptr) Detail::PhysicsSystem::World3DInstance().BodyChanged(*this);
}

void Rigidbody::SetAngularDrag(float value) {
  angularDrag_ = value < 0.0F ? 0.0F : value;
  if (proxy_ != nullptr) Detail::PhysicsSystem::World3DInstance().BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  if (proxy_ != nullptr) Detail::PhysicsSystem::World3DInstance().BodyChanged(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
  if (value == isKinematic_) return;
  isKinematic_ = value;
  // A real switch in either direction drops the stored velocities; passing the present value
  // returns above and keeps them.
  velocity_ = Vector3{};
  angularVelocity_ = Vector3{};
  if (proxy_ != nullptr) Detail::PhysicsSystem::World3DInstance().BodyChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
  constraints_ = value;
  velocity_ = Vector3::Scale(velocity_, Detail::LinearFactorOf(value));
  angularVelocity_ = Vector3::Scale(angularVelocity_, Detail::AngularFactorOf(value));
  if (proxy_ != nullptr) Detail::PhysicsSystem::World3DInstance().BodyChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool value) {
  // Changes just the rotation bits, so position constraints survive. Going through SetConstraints
  // also trims the stored velocities and tells the world.
  const auto rotation = static_cast<std::uint32_t>(RigidbodyConstraints::FreezeRotation);
  const auto bits = static_cast<std::uint32_t>(constraints_);
  SetConstraints(static_cast<RigidbodyConstraints>(value ? (bits | rotation) : (bits & ~rotation)));
}

Vector3 Rigidbody::velocity() const {
  if (isKinematic_) return Vector3{};
  // After a switch to dynamic the Bullet body may still be the kinematic one, whose velocity is
  // not this component's; the stored value is returned until that changes.
  if (proxy_ != nullptr && proxy_->rb && !proxy_->kinematicBuilt) return FromBt(proxy_->rb->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
  if (isKinematic_) return;
  velocity_ = Vector3::Scale(value, Detail::LinearFactorOf(constraints_));
  if (proxy_ != nullptr) Detail::World3D::PushVelocity(*proxy_);
}

Vector3 Rigidbody::angularVelocity() const {
  if (isKinematic_) return Vector3{};
  if (proxy_ != nullptr && proxy_->rb && !proxy_->kinematicBuilt) return FromBt(proxy_->rb->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
  if (isKinematic_) return;
  if (proxy_ != nullptr && proxy_->rb) velocity_ = velocity();
  angularVelocity_ = Vector3::Scale(value, Detail::AngularFactorOf(constraints_));
  if (proxy_ != nullptr) Detail::World3D::PushVelocity(*proxy_);
}

Vector3 Rigidbody::position() const {
  if (proxy_ == nullptr || !proxy_->rb) return transform()->position();
  const btTransform& pose = proxy_->kinematicBuilt ? proxy_->motion.pose : proxy_->rb->getWorldTransform();
  const Quaternion rotation = FromBt(pose.getRotation());
  // The Bullet body sits at proxy_->offset from the transform, measured in the body's own axes, so
  // the offset is rotated before it is taken off. Unrotated, a body origin of (0, 5, 0) with
  // offset (0, 1, 0) gives (0, 4, 0).
  return FromBt(pose.getOrigin()) - rotation * proxy_->offset;
}

Quaternion Rigidbody::rotation() const {
  if (proxy_ == nullptr || !proxy_->rb) return transform()->rotation();
  const btTransform& pose = proxy_->kinematicBuilt ? proxy_->motion.pose : proxy_->rb->getWorldTransform();
  return FromBt(pose.getRotation());
}

void Rigidbody::SetPosition(const Vector3& value) { transform()->SetPosition(value); }
void Rigidbody::SetRotation(const Quaternion& value) { transform()->SetRotation(value); }

void Rigidbody::MovePosition(const Vector3& position) {
  // Without a proxy there is no step to wait for, so the transform moves at once; otherwise the
  // request waits in the proxy and a later call overwrites it.
  if (proxy_ == nullptr) {
    transform()->SetPosition(position);
    return;
  }
  proxy_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (proxy_ == nullptr) {
    transform()->SetRotation(rotation);
    return;
  }
  proxy_->moveRotation = rotation;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  // These two modes change the velocity immediately instead of over a step. With mass 2, an
  // Impulse of 10 adds 5, while a VelocityChange of 10 adds 10.
  if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) {
    const Vector3 change = mode == ForceMode::Impulse ? force * (1.0F / mass_) : force;
    SetVelocity(velocity() + change);
    return;
  }
  // Turns Acceleration into the force that produces it: 3 at mass 2 becomes 6. The fallback below
  // divides by the mass again, so there the mass cancels out.
  const Vector3 perSecond = mode == ForceMode::Force ? force : force * mass_;
  if (proxy_ != nullptr && proxy_->rb && !proxy_->kinematicBuilt) {
    proxy_->rb->applyCentralForce(ToBt(perSecond));
  } else {
    // Not simulated yet: the force acts over the coming step as a velocity change.
    SetVelocity(velocity() + perSecond * (Time::fixedDeltaTime() / mass_));
  }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  // Unlike AddForce, there is no stored-velocity fallback: torque on a body that is not live is
  // dropped.
  if (isKinematic_ || proxy_ == nullptr || !proxy_->rb || proxy_->kinematicBuilt) return;
  switch (mode) {
    case ForceMode::Force: proxy_->rb->applyTorque(ToBt(torque)); break;
    case ForceMode::Acceleration: proxy_->rb->applyTorque(ToBt(torque * mass_)); break;
    case ForceMode::Impulse: proxy_->rb->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::VelocityChange:
      proxy_->rb->setAngularVelocity(proxy_->rb->getAngularVelocity() + ToBt(torque));
      break;
  }
}

}  // namespace Engine
