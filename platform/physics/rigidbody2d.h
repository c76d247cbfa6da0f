// Rigidbody2D: puts its object under the 2D simulation as a dynamic, kinematic or static body. Kinematic and
// static bodies follow their transform's world position (UI objects included); dynamic ones write theirs back.
#pragma once

#include "platform/engine/component.h"
#include "platform/math/vector2.h"
#include "platform/physics/physics2d_types.h"

namespace Engine {

namespace Detail {
struct BodyProxy2D;
class World2D;
}

class Rigidbody2D : public Component {
public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const noexcept { return bodyType_; }
  void SetBodyType(RigidbodyType2D value);
  bool isKinematic() const noexcept { return bodyType_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool value) { SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  float mass() const noexcept { return mass_; }
  // Raises System::ArgumentOutOfRangeException for a value <= 0 or not finite.
  void SetMass(float value);
  float gravityScale() const noexcept { return gravityScale_; }
  void SetGravityScale(float value);
  float drag() const noexcept { return drag_; }
  void SetDrag(float value);
  bool freezeRotation() const noexcept { return freezeRotation_; }
  void SetFreezeRotation(bool value);

  Vector2 velocity() const;
  void SetVelocity(const Vector2& value);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float value);

  Vector2 position() const;
  float rotation() const;  // degrees about z
  // Moves to the position at the next step; the last request before a step wins.
  void MovePosition(const Vector2& position);
  void MoveRotation(float angleDegrees);
  void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);

  void OnEnable() override;
  void OnDisable() override;

private:
  friend struct Detail::BodyProxy2D;
  friend class Detail::World2D;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0F;
  float gravityScale_ = 1.0F;
  float drag_ = 0.0F;
  bool freezeRotation_ = false;
  Vector2 velocity_{};
  float angularVelocity_ = 0.0F;
  Detail::BodyProxy2D* proxy_ = nullptr;
};

}  // namespace Engine
