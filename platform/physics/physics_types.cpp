// Accessors of the hit and contact records that reach through to the collider's object and body.
#include <string>

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d_types.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/system/exceptions.h"

namespace Engine {

// Resolves hit and contact records to the objects behind them. Hits go through a Ref to the
// collider, while collision records hold a raw pointer to the other side; both then ask that
// collider for its transform, object or body. A missing collider yields null instead of a
// dereference, so callers must test the result.
Collider* RaycastHit::collider() const { return collider_.Get(); }
Collider2D* RaycastHit2D::collider() const { return collider_.Get(); }

Transform* RaycastHit::transform() const {
  Collider* c = collider();
  return c != nullptr ? c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider();
  return c != nullptr ? c->attachedRigidbody() : nullptr;
}

GameObject* Collision::gameObject() const {
  Collider* c = collider();
  return c != nullptr ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  Collider* c = collider();
  return c != nullptr ? c->transform() : nullptr;
}

Rigidbody* Collision::rigidbody() const {
  Collider* c = collider();
  return c != nullptr ? c->attachedRigidbody() : nullptr;
}

// Negative values are refused before the cast to an unsigned index. With 2 contacts, 0 and 1 are
// accepted, while -1 and 2 throw.
const ContactPoint& Collision::GetContact(int index) const {
  if (index < 0 || index >= contactCount()) {
    throw System::ArgumentOutOfRangeException("index", "no contact " + std::to_string(index));
  }
  return contacts_[static_cast<std::size_t>(index)];
}

Transform* RaycastHit2D::transform() const {
  Collider2D* c = collider();
  return c != nullptr ? c->transform() : nullptr;
}

Rigidbody2D* RaycastHit2D::rigidbody() const {
  Collider2D* c = collider();
  return c != nullptr ? c->attachedRigidbody() : nullptr;
}

// Goes through collider(), so this is the other side's object, not that of the receiver, which
// otherCollider() returns.
GameObject* Collision2D::gameObject() const {
  Collider2D* c = collider();
  return c != nullptr ? c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
  Collider2D* c = collider();
  return c != nullptr ? c->transform() : nullptr;
}

Rigidbody2D* Collision2D::rigidbody() const {
  Collider2D* c = collider();
  return c != nullptr ? c->attachedRigidbody() : nullptr;
}

}  // namespace Engine
