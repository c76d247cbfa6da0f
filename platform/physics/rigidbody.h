// Rigidbody: puts its object under the 3D simulation. Dynamic bodies are moved by the solver and write their pose
// back to the transform after each step; kinematic bodies follow their transform (also when a parent moves it)
// or MovePosition/MoveRotation. Colliders on the object and on children without a body of their own belong to it.
#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

namespace Engine {

namespace Detail {
struct BodyProxy3D;
class World3D;
}

class Rigidbody : public Component {
public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const noexcept { return mass_; }
  // Raises System::ArgumentOutOfRangeException for a value <= 0 or not finite.
  void SetMass(float value);
  float drag() const noexcept { return drag_; }
  void SetDrag(float value);
  float angularDrag() const noexcept { return angularDrag_; }
  void SetAngularDrag(float value);
  bool useGravity() const noexcept { return useGravity_; }
  void SetUseGravity(bool value);
  bool isKinematic() const noexcept { return isKinematic_; }
  // Switching to dynamic starts the body at rest from its present pose.
  void SetIsKinematic(bool value);
  RigidbodyConstraints constraints() const noexcept { return constraints_; }
  void SetConstraints(RigidbodyConstraints value);
  bool freezeRotation() const noexcept { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool value);

  // World-space velocities (frozen axes read 0). Setting them on a kinematic body changes nothing.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& value);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& value);

  // The body's pose in the simulation (the transform's while it is not simulated).
  Vector3 position() const;
  Quaternion rotation() const;
  // Teleports now (as a transform write does), keeping the velocity.
  void SetPosition(const Vector3& value);
  void SetRotation(const Quaternion& value);
  // Moves to the pose at the next step (a kinematic body sweeps there, pushing dynamic bodies); the last
  // request before a step wins.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void Sleep() {}
  void WakeUp() {}

  void OnEnable() override;
  void OnDisable() override;

private:
  friend struct Detail::BodyProxy3D;
  friend class Detail::World3D;
  float mass_ = 1.0F;
  float drag_ = 0.0F;
  float angularDrag_ = 0.05F;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // Kept while the body is not in the simulation, handed to it when it enters.
  Vector3 velocity_{};
  Vector3 angularVelocity_{};
  Detail::BodyProxy3D* proxy_ = nullptr;
};

}  // namespace Engine
