// Value types of the 3D physics: force modes, body constraints, surface materials, ray-cast hits and the contact
// record a collision callback receives.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/fwd.h"
#include "platform/engine/ref.h"
#include "platform/math/vector3.h"

namespace Engine {

class Rigidbody;

enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// Per-axis freezes of a body's motion; the game keeps its bodies in the z = 0 plane with
// FreezePositionZ | FreezeRotationX | FreezeRotationY.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezePosition = 14,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) == static_cast<std::uint32_t>(flag);
}

// How the materials of two touching colliders are combined; when the two differ, the higher one in this order
// wins: Maximum, Multiply, Minimum, Average.
enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };

// Surface of a collider. Both frictions are kept; the solver uses one Coulomb friction, the dynamic one.
struct PhysicMaterial {
  float dynamicFriction = 0.6F;
  float staticFriction = 0.6F;
  float bounciness = 0.0F;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

struct RaycastHit {
  Vector3 point{};
  Vector3 normal{};
  float distance = 0.0F;

  // Null once the collider is destroyed (hits are often kept).
  Collider* collider() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;

  Ref<Collider> collider_;
};

struct ContactPoint {
  Vector3 point{};
  // Points away from the other collider, towards this one.
  Vector3 normal{};
  float separation = 0.0F;
  // Valid during the callback that receives the contact.
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive: the other side of the contact, as seen from the receiving collider.
// Its pointers are valid during the callback (the other side may have been destroyed earlier in the same
// dispatch; it is then still readable, and freed at the end of the frame as usual).
class Collision {
public:
  // The other collider and its object (the collider's own object, not its body's).
  Collider* collider() const { return other_; }
  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
  // The other side's velocity minus this side's, from before the step.
  Vector3 relativeVelocity() const { return relativeVelocity_; }
  const std::vector<ContactPoint>& contacts() const { return contacts_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  // Raises System::ArgumentOutOfRangeException outside [0, contactCount).
  const ContactPoint& GetContact(int index) const;

  Collider* other_ = nullptr;
  Vector3 relativeVelocity_{};
  std::vector<ContactPoint> contacts_;
};

}  // namespace Engine
