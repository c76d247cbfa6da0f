// Serialised fields of the physics components, as templates name them.
#include "platform/physics/physics_registration.h"

#include "platform/assets/component_registration.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody2d.h"

namespace Engine {

// Ties the physics components, the surface material and their enums to the names templates use.
// Each enum table pairs a stored word with its value, while body constraints go through a codec of
// their own as a single number. Component blocks give every field as a getter and setter pair, and
// collider blocks begin with a shared helper for the fields their family has in common. The
// function at the end names each component block once, and callers reach the whole set through it.
ZELVANE_ENUM(ForceMode, {"Force", ForceMode::Force}, {"Acceleration", ForceMode::Acceleration},
             {"Impulse", ForceMode::Impulse}, {"VelocityChange", ForceMode::VelocityChange})
ZELVANE_ENUM(PhysicMaterialCombine, {"Average", PhysicMaterialCombine::Average},
             {"Minimum", PhysicMaterialCombine::Minimum}, {"Multiply", PhysicMaterialCombine::Multiply},
             {"Maximum", PhysicMaterialCombine::Maximum})
ZELVANE_ENUM(RigidbodyType2D, {"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic},
             {"Static", RigidbodyType2D::Static})

// Constraints are stored as their number (the sum of the flags: 8 + 16 + 32 = 56 keeps a body in the z = 0
// plane upright).
template <>
struct FieldCodec<RigidbodyConstraints> : PlainCopy<RigidbodyConstraints> {
  // Declares the stored form as an integer, which is what Read takes and Write produces.
  static constexpr FieldKind kind = FieldKind::Int;
  static void Read(const JsonReader& in, RigidbodyConstraints& out, ReadContext&) {
    const int value = in.Int();
    // FreezeAll is 126, so the mask leaves only bits that belong to no flag. 56 passes because 56
    // & ~126 is 0, and 0 passes as None; 1 and 128 each leave a bit over and are refused.
    if (value < 0 || (value & ~static_cast<int>(RigidbodyConstraints::FreezeAll)) != 0) {
      in.Fail("not a combination of constraint flags");
    }
    out = static_cast<RigidbodyConstraints>(value);
  }
  // Writes the same plain number that Read accepts, so 56 comes back as 56.
  static Json Write(const RigidbodyConstraints& v, WriteContext&) { return static_cast<int>(v); }
};

// These are bound as plain data members, so no setter runs when one is filled in. The two combine
// fields are stored by the words in the PhysicMaterialCombine table above.
inline void DescribeFields(FieldTable<PhysicMaterial>& fields) {
  fields.Add("dynamicFriction", &PhysicMaterial::dynamicFriction)
      .Add("staticFriction", &PhysicMaterial::staticFriction)
      .Add("bounciness", &PhysicMaterial::bounciness)
      .Add("frictionCombine", &PhysicMaterial::frictionCombine)
      .Add("bounceCombine", &PhysicMaterial::bounceCombine);
}

namespace {
// Templated on the concrete collider because the field table is typed by component, while the
// accessors come from its Behaviour and Collider bases.
template <class T>
void ColliderFields(FieldTable<T>& fields) {
  fields.Add("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
      .Add("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Add("material", &Collider::material, &Collider::SetMaterial);
}
// Unlike the 3D helper, this one carries friction and bounciness directly instead of a material,
// and a single offset shared by all the 2D shapes, where each 3D shape lists its own center.
template <class T>
void Collider2DFields(FieldTable<T>& fields) {
  fields.Add("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
      .Add("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
      .Add("offset", &Collider2D::offset, &Collider2D::SetOffset)
      .Add("friction", &Collider2D::friction, &Collider2D::SetFriction)
      .Add("bounciness", &Collider2D::bounciness, &Collider2D::SetBounciness);
}
}  // namespace

// Only settings are listed: velocity is not among them, so a template cannot give it through this
// table. The constraints field uses the numeric codec above.
ZELVANE_COMPONENT(Rigidbody) {
  fields.Add("mass", &Rigidbody::mass, &Rigidbody::SetMass)
      .Add("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
      .Add("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
      .Add("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
      .Add("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
      .Add("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
}

ZELVANE_COMPONENT(BoxCollider) {
  ColliderFields(fields);
  fields.Add("center", &BoxCollider::center, &BoxCollider::SetCenter).Add("size", &BoxCollider::size, &BoxCollider::SetSize);
}

ZELVANE_COMPONENT(SphereCollider) {
  ColliderFields(fields);
  fields.Add("center", &SphereCollider::center, &SphereCollider::SetCenter)
      .Add("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

ZELVANE_COMPONENT(CapsuleCollider) {
  ColliderFields(fields);
  fields.Add("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
      .Add("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Add("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
      .Add("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

// bodyType is stored as a word from the RigidbodyType2D table, where the 3D body has the
// isKinematic field.
ZELVANE_COMPONENT(Rigidbody2D) {
  fields.Add("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
      .Add("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
      .Add("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
      .Add("drag", &Rigidbody2D::drag, &Rigidbody2D::SetDrag)
      .Add("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation);
}

ZELVANE_COMPONENT(BoxCollider2D) {
  Collider2DFields(fields);
  fields.Add("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
}

ZELVANE_COMPONENT(CircleCollider2D) {
  Collider2DFields(fields);
  fields.Add("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
}

ZELVANE_COMPONENT(PolygonCollider2D) {
  Collider2DFields(fields);
  fields.Add("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints);
}

ZELVANE_COMPONENT(EdgeCollider2D) {
  Collider2DFields(fields);
  fields.Add("points", &EdgeCollider2D::points, &EdgeCollider2D::SetPoints);
}

// Holds one line for each ZELVANE_COMPONENT block above; a new component needs both its block and
// its line here.
void RegisterPhysicsComponents() {
  ZELVANE_USE_COMPONENT(Rigidbody);
  ZELVANE_USE_COMPONENT(BoxCollider);
  ZELVANE_USE_COMPONENT(SphereCollider);
  ZELVANE_USE_COMPONENT(CapsuleCollider);
  ZELVANE_USE_COMPONENT(Rigidbody2D);
  ZELVANE_USE_COMPONENT(BoxCollider2D);
  ZELVANE_USE_COMPONENT(CircleCollider2D);
  ZELVANE_USE_COMPONENT(PolygonCollider2D);
  ZELVANE_USE_COMPONENT(EdgeCollider2D);
}

}  // namespace Engine
