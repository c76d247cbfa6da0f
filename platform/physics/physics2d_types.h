// Value types of the 2D physics: body kinds, ray-cast hits and the contact record of a 2D collision callback.
#pragma once

#include <vector>

#include "platform/engine/fwd.h"
#include "platform/engine/ref.h"
#include "platform/math/vector2.h"

namespace Engine {

class Rigidbody2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

struct RaycastHit2D {
  Vector2 point{};
  Vector2 normal{};
  float distance = 0.0F;
  // Distance as a fraction of the cast's length (0 when the cast started inside the collider).
  float fraction = 0.0F;

  Collider2D* collider() const;
  Transform* transform() const;
  Rigidbody2D* rigidbody() const;
  explicit operator bool() const { return collider() != nullptr; }

  Ref<Collider2D> collider_;
};

struct ContactPoint2D {
  Vector2 point{};
  // Points away from the other collider, towards this one.
  Vector2 normal{};
  float separation = 0.0F;
};

// What OnCollisionEnter2D/Stay2D/Exit2D receive; its pointers are valid during the callback.
class Collision2D {
public:
  // The other collider; otherCollider() is the receiving one.
  Collider2D* collider() const { return other_; }
  Collider2D* otherCollider() const { return self_; }
  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody2D* rigidbody() const;
  Vector2 relativeVelocity() const { return relativeVelocity_; }
  const std::vector<ContactPoint2D>& contacts() const { return contacts_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }

  Collider2D* other_ = nullptr;
  Collider2D* self_ = nullptr;
  Vector2 relativeVelocity_{};
  std::vector<ContactPoint2D> contacts_;
};

}  // namespace Engine
