// The Bullet world behind the 3D components: building collision objects and bodies from components, syncing
// poses before each step, writing dynamic bodies back after it, and collecting touching pairs.
#include "platform/physics/internal/world3d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/internal/physics_system.h"
#include "platform/physics/internal/settings.h"

namespace Engine::Detail {
namespace {

// Points within this distance count as touching (a small contact offset, so resting contacts stay reported).
constexpr float kTouchDistance = 0.01F;

// The rank settles which mode wins when two materials disagree: Average gives way to Minimum,
// Minimum to Multiply, and Maximum beats the rest.
int CombineRank(PhysicMaterialCombine mode) {
  switch (mode) {
    case PhysicMaterialCombine::Average: return 0;
    case PhysicMaterialCombine::Minimum: return 1;
    case PhysicMaterialCombine::Multiply: return 2;
    case PhysicMaterialCombine::Maximum: return 3;
  }
  return 0;
}

float Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
  const PhysicMaterialCombine mode = CombineRank(ma) >= CombineRank(mb) ? ma : mb;
  switch (mode) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5F;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5F;
}

// Bullet multiplies the two frictions and restitutions; colliders combine them by their materials' modes.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                      const btCollisionObjectWrapper* wrap1, int, int) {
  const ColliderProxy3D* a = World3D::ProxyOf(wrap0->getCollisionObject());
  const ColliderProxy3D* b = World3D::ProxyOf(wrap1->getCollisionObject());
  // Without a collider on both sides there are no materials to combine, so the values Bullet
  // already put in the point stay.
  if (a == nullptr || b == nullptr) return false;
  const PhysicMaterial& ma = a->collider->material();
  const PhysicMaterial& mb = b->collider->material();
  point.m_combinedFriction = Combine(ma.dynamicFriction, mb.dynamicFriction, ma.frictionCombine, mb.frictionCombine);
  point.m_combinedRestitution = Combine(ma.bounciness, mb.bounciness, ma.bounceCombine, mb.bounceCombine);
  return true;
}

// The pair rules: a pair interacts only when at least one side belongs to a body, the two do not belong to the
// same body, and the layer matrix allows their layers.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* a = World3D::ProxyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const auto* b = World3D::ProxyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (a == nullptr || b == nullptr) return false;
    if (a->body == nullptr && b->body == nullptr) return false;
    // Two null bodies were turned away by the line above, so equality here means one shared body.
    if (a->body == b->body) return false;
    return !Settings().matrix3D.Ignored(a->layer, b->layer);
  }
};

std::unique_ptr<btCollisionShape> MakeShape(const Geometry3D& g) {
  switch (g.kind) {
    case ColliderShape3D::Box: return std::make_unique<btBoxShape>(ToBt(g.halfExtents));
    case ColliderShape3D::Sphere: return std::make_unique<btSphereShape>(g.radius);
    case ColliderShape3D::Capsule:
      // Bullet takes the full length of the cylindrical part, without the caps, hence the
      // doubling. A radius of 0.5 and a halfSegment of 0.5 give a height of 1 and a capsule 2
      // long. An axis other than 0 or 2 means Y.
      if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(g.radius, g.halfSegment * 2.0F);
      if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(g.radius, g.halfSegment * 2.0F);
      return std::make_unique<btCapsuleShape>(g.radius, g.halfSegment * 2.0F);
  }
  return nullptr;
}

// Center and rotation are left out on purpose: a change in those only needs a new pose, not a new
// shape. The local offset counts because RebuildBody bakes it into the body's pose.
bool SameShape(const Geometry3D& a, const Geometry3D& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
         a.halfSegment == b.halfSegment && a.axis == b.axis && a.localOffset == b.localOffset;
}

// A fingerprint of the parent chain, so a collider looks for its body again only after a re-parent.
std::uintptr_t AncestryOf(const Transform* transform) {
  // The walk starts at the parent, so a root object yields 0. Multiplying before mixing in each
  // address makes the order of the ancestors matter, not just which ones they are.
  std::uintptr_t key = 0;
  for (const Transform* at = transform->parent(); at != nullptr; at = at->parent()) {
    key = key * 1000003U ^ reinterpret_cast<std::uintptr_t>(at);
  }
  return key;
}

// A component's transform without the out-of-line call (the sync loops ask for it for every collider).
inline Transform* TransformOf(const Component& component) {
  GameObject* object = component.gameObject();
  return object != nullptr ? object->transform() : nullptr;
}

inline Transform* TransformOf(const ColliderProxy3D& c) {
  return c.object3D != nullptr ? c.object3D->transform() : nullptr;
}
inline Transform* TransformOf(const BodyProxy3D& b) {
  return b.object3D != nullptr ? b.object3D->transform() : nullptr;
}

btTransform PoseOf(const Geometry3D& g) { return btTransform(ToBt(g.rotation), ToBt(g.center)); }

// Gives 0 for a frozen axis and 1 for a free one, ready to multiply. Freezing only Y yields (1, 0,
// 1), which turns a velocity of (2, 3, 4) into (2, 0, 4).
Vector3 FrozenMask(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return {HasFlag(c, x) ? 0.0F : 1.0F, HasFlag(c, y) ? 0.0F : 1.0F, HasFlag(c, z) ? 0.0F : 1.0F};
}

}  // namespace

Vector3 LinearFactorOf(RigidbodyConstraints c) {
  return FrozenMask(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                    RigidbodyConstraints::FreezePositionZ);
}
Vector3 AngularFactorOf(RigidbodyConstraints c) {
  return FrozenMask(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                    RigidbodyConstraints::FreezeRotationZ);
}

World3D::World3D()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      filter_(std::make_unique<PairFilter>()) {
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(ToBt(Settings().gravity));
  // This hook is global to Bullet, not per world. It runs only for contacts where an object
  // carries CF_CUSTOM_MATERIAL_CALLBACK, so both rebuild methods must set that flag.
  gContactAddedCallback = &CombineMaterials;
}

// Bullet's world keeps raw pointers to the objects, so they are taken out of it while both sides
// still exist.
World3D::~World3D() {
  for (auto& c : colliders_) RemoveColliderObject(*c);
  for (auto& b : bodies_) RemoveBodyObject(*b);
}

// Only creates the proxy; the body link and the Bullet object come from the next full Sync.
// Registering twice keeps the first proxy.
void World3D::Register(Collider& collider) {
  topologyDirty_ = true;
  if (collider.proxy_ != nullptr) return;
  auto proxy = std::make_unique<ColliderProxy3D>();
  proxy->collider = &collider;
  proxy->object3D = collider.gameObject();
  proxy->serial = PhysicsSystem::NextSerial();
  proxy->layer = collider.gameObject()->layer();
  collider.proxy_ = proxy.get();
  colliders_.push_back(std::move(proxy));
  attachmentsDirty_ = true;
}

// Cuts every link to the proxy before erasing it, since the proxy owns the shape and Bullet refers
// to it by raw pointer.
void World3D::Unregister(Collider& collider) {
  topologyDirty_ = true;
  ColliderProxy3D* c = collider.proxy_;
  if (c == nullptr) return;
  tracker_.Forget(c->serial);
  // The body collides with this proxy's shape, so its Bullet object has to go first. The body is
  // marked for rebuild and continues with another primary or the empty shape.
  if (c->primary && c->body != nullptr) {
    RemoveBodyObject(*c->body);
    c->body->primary = nullptr;
    c->body->needsRebuild = true;
  }
  RemoveColliderObject(*c);
  collider.proxy_ = nullptr;
  colliders_.erase(std::find_if(colliders_.begin(), colliders_.end(), [c](const auto& p) { return p.get() == c; }));
  attachmentsDirty_ = true;
}

void World3D::Register(Rigidbody& body) {
  topologyDirty_ = true;
  if (body.proxy_ != nullptr) return;
  auto proxy = std::make_unique<BodyProxy3D>();
  proxy->body = &body;
  proxy->object3D = body.gameObject();
  proxy->serial = PhysicsSystem::NextSerial();
  body.proxy_ = proxy.get();
  bodies_.push_back(std::move(proxy));
  attachmentsDirty_ = true;
}

// Colliders outlive their body. Each is detached here and rebuilt, because its flags change and a
// former primary had no collision object of its own. The dirty attachments then let the next full
// Sync look for another body among the parents.
void World3D::Unregister(Rigidbody& body) {
  topologyDirty_ = true;
  BodyProxy3D* b = body.proxy_;
  if (b == nullptr) return;
  for (auto& c : colliders_) {
    if (c->body != b) continue;
    c->body = nullptr;
    c->primary = false;
    c->needsRebuild = true;
    tracker_.Forget(c->serial);  // its pairs change kind (the collider turns static)
  }
  RemoveBodyObject(*b);
  body.proxy_ = nullptr;
  bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [b](const auto& p) { return p.get() == b; }));
  attachmentsDirty_ = true;
}

void World3D::ColliderChanged(Collider& collider, bool forgetPairs) {
  topologyDirty_ = true;
  ColliderProxy3D* c = collider.proxy_;
  if (c == nullptr) return;
  c->needsRebuild = true;
  if (forgetPairs) tracker_.Forget(c->serial);
  attachmentsDirty_ = true;  // a trigger flag decides which collider is a body's own shape
}

void World3D::BodyChanged(Rigidbody& body) {
  topologyDirty_ = true;
  if (body.proxy_ != nullptr) body.proxy_->needsRebuild = true;
}

// Bullet asks the pair filter when an overlap is added to its cache, so a new matrix affects
// existing overlaps only once the objects are removed and added again. Rebuilding a primary
// collider also takes its body through this.
void World3D::LayerMatrixChanged() {
  topologyDirty_ = true;
  for (auto& c : colliders_) c->needsRebuild = true;
}

// Bullet passes the new value on to active dynamic bodies, except those flagged
// BT_DISABLE_WORLD_GRAVITY, which is how bodies without gravity keep zero.
void World3D::GravityChanged() { world_->setGravity(ToBt(Settings().gravity)); }

void World3D::RemoveColliderObject(ColliderProxy3D& c) {
  if (c.object) {
    world_->removeCollisionObject(c.object.get());
    c.object.reset();
  }
}

void World3D::RemoveBodyObject(BodyProxy3D& b) {
  if (b.rb) {
    world_->removeRigidBody(b.rb.get());
    b.rb.reset();
  }
}

// Works out what has to be rebuilt, without building anything. The first pass refreshes each
// collider's body, layer and geometry; the later ones choose each body's primary, the collider
// whose shape the rigid body itself uses. This must run before Sync's rebuild loops, which act on
// the flags set here.
void World3D::ResolveAttachments() {
  for (auto& cp : colliders_) {
    ColliderProxy3D& c = *cp;
    Collider& collider = *c.collider;
    const Transform* transform = TransformOf(c);
    // The parent chain is walked only when the version differs, so a re-parent is noticed here
    // only if it also raises the transform's version.
    const bool moved = transform->version() != c.seenVersion;
    const std::uintptr_t ancestry = moved ? AncestryOf(transform) : c.ancestry;
    if (attachmentsDirty_ || ancestry != c.ancestry) {
      c.ancestry = ancestry;
      Rigidbody* rb = collider.GetComponentInParent<Rigidbody>(true);
      BodyProxy3D* body = rb != nullptr ? rb->proxy_ : nullptr;
      if (body != c.body) {
        c.body = body;
        c.needsRebuild = true;
        tracker_.Forget(c.serial);
      }
    }
    const int layer = c.object3D->layer();
    if (layer != c.layer) {
      c.layer = layer;
      c.needsRebuild = true;
    }
    // PlaceCollider later uses this stored geometry without computing it again. A collider already
    // due for a rebuild is skipped because RebuildCollider refreshes the geometry itself.
    if (moved && !c.needsRebuild) {
      Geometry3D g = GeometryOf(collider);
      if (!SameShape(g, c.geometry)) c.needsRebuild = true;
      c.geometry = g;
    }
  }
  attachmentsDirty_ = false;
  for (auto& b : bodies_) b->primaryCandidate = nullptr;
  for (auto& c : colliders_) {
    BodyProxy3D* body = c->body;
    // The first non-trigger collider in registration order that sits on the body's own object
    // wins. Triggers and colliders on child objects stay separate collision objects.
    if (body == nullptr || body->primaryCandidate != nullptr || c->collider->isTrigger()) continue;
    if (c->object3D == body->object3D) body->primaryCandidate = c.get();
  }
  for (auto& b : bodies_) {
    if (b->primaryCandidate == b->primary) continue;
    // The old primary loses its role and needs a collision object of its own. It is null when the
    // body had none or when Unregister cleared it.
    if (b->primary != nullptr) {
      b->primary->primary = false;
      b->primary->needsRebuild = true;
    }
    RemoveBodyObject(*b);  // its shape is about to change
    b->primary = b->primaryCandidate;
    if (b->primary != nullptr) {
      b->primary->primary = true;
      b->primary->needsRebuild = true;
    }
    b->needsRebuild = true;
  }
}

// Replaces the shape and, unless the collider is a primary, its collision object. Everything that
// refers to the old shape must leave the world before the new one is assigned, because that
// assignment destroys the old shape.
void World3D::RebuildCollider(ColliderProxy3D& c) {
  if (c.body != nullptr && c.body->rb && c.body->rb->getCollisionShape() == c.shape.get()) {
    RemoveBodyObject(*c.body);  // the body holds the shape being replaced
    c.body->needsRebuild = true;
  }
  RemoveColliderObject(c);
  c.geometry = GeometryOf(*c.collider);
  c.shape = MakeShape(c.geometry);
  c.seenVersion = TransformOf(c)->version();
  c.needsRebuild = false;
  // A primary only supplies the shape; the rigid body made by RebuildBody is its collision object,
  // and a second one would duplicate the contacts.
  if (c.primary) return;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape.get());
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // A collider attached to a body moves along with it, so it is kinematic; one without a body is
  // static.
  flags |= c.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Contacts are still found for a trigger, but the solver does not push anything apart.
  if (c.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setUserPointer(&c);
  object->setFriction(c.collider->material().dynamicFriction);
  object->setRestitution(c.collider->material().bounciness);
  object->setWorldTransform(PoseOf(c.geometry));
  object->setInterpolationWorldTransform(PoseOf(c.geometry));
  world_->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Bullet skips a pair when neither object is active, so the object is kept awake to go on
  // reporting contacts.
  object->forceActivationState(DISABLE_DEACTIVATION);
  c.object = std::move(object);
}

void World3D::ApplyBodySettings(BodyProxy3D& b) {
  const Rigidbody& r = *b.body;
  btRigidBody& rb = *b.rb;
  // Drag slows a body by 1 / (1 + drag * dt) per step; Bullet's damping d gives (1 - d)^dt.
  const float dt = Time::fixedDeltaTime();
  // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02, d = 1 - 1.02^-50,
  // about 0.628, and 0.372^0.02 gives back 1 / 1.02, about 0.98. The clamp keeps d in Bullet's
  // range of 0 to 1.
  auto damping = [dt](float drag) {
    if (drag <= 0.0F) return 0.0F;
    return std::clamp(1.0F - std::pow(1.0F + drag * dt, -1.0F / dt), 0.0F, 1.0F);
  };
  rb.setDamping(damping(r.drag_), damping(r.angularDrag_));
  rb.setLinearFactor(ToBt(LinearFactorOf(r.constraints_)));
  rb.setAngularFactor(ToBt(AngularFactorOf(r.constraints_)));
  // The flag keeps the world from handing its own gravity to the body, and the explicit setGravity
  // call sets the value for the body as it is now.
  if (r.useGravity_) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(ToBt(Settings().gravity));
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  if (b.primary != nullptr) {
    rb.setFriction(b.primary->collider->material().dynamicFriction);
    rb.setRestitution(b.primary->collider->material().bounciness);
  }
}

// Builds the rigid body from the component, the transform and the primary's shape and geometry, so
// the primary must have been rebuilt first.
void World3D::RebuildBody(BodyProxy3D& b) {
  RemoveBodyObject(b);
  Rigidbody& r = *b.body;
  const bool kinematic = r.isKinematic_;
  btCollisionShape* shape = b.primary != nullptr ? b.primary->shape.get() : &b.emptyShape;
  b.offset = b.primary != nullptr ? b.primary->geometry.localOffset : Vector3{};
  // Bullet treats zero mass as immovable, which a kinematic body needs: forces and contacts must
  // not move it.
  const float mass = kinematic ? 0.0F : r.mass_;
  btVector3 inertia(0, 0, 0);
  // Without a primary the inertia stays zero. Bullet then uses zero inverse inertia, so torque
  // does not turn the body.
  if (mass > 0.0F && b.primary != nullptr) shape->calculateLocalInertia(mass, inertia);
  const Transform* transform = TransformOf(r);
  const Quaternion rotation = transform->rotation();
  // Bullet's origin for the body is the shape's centre, not the object's pivot. A position of (0,
  // 1, 0) with an offset of (0, 0.5, 0) and no rotation gives (0, 1.5, 0).
  b.motion.pose = btTransform(ToBt(rotation), ToBt(transform->position() + rotation * b.offset));
  btRigidBody::btRigidBodyConstructionInfo info(mass, &b.motion, shape, inertia);
  b.rb = std::make_unique<btRigidBody>(info);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.rb->setCollisionFlags(flags);
  // Points to the collider's proxy, not the body's, so that contacts and the pair filter can go
  // from a Bullet object to a collider. It is null without a primary.
  b.rb->setUserPointer(b.primary);
  ApplyBodySettings(b);
  world_->addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.rb->forceActivationState(DISABLE_DEACTIVATION);
  if (!r.useGravity_) b.rb->setGravity(btVector3(0, 0, 0));
  if (!kinematic) {
    // A new Bullet body starts at rest, so the component's velocities are carried over, with
    // frozen axes set to zero.
    b.rb->setLinearVelocity(ToBt(Vector3::Scale(r.velocity_, LinearFactorOf(r.constraints_))));
    b.rb->setAngularVelocity(ToBt(Vector3::Scale(r.angularVelocity_, AngularFactorOf(r.constraints_))));
  }
  // Records which kind of body Bullet really holds. The other methods test this instead of the
  // component's flag, which may change before the next rebuild.
  b.kinematicBuilt = kinematic;
  b.seenVersion = transform->version();
  b.needsRebuild = false;
}

// Expects c.geometry to be fresh from ResolveAttachments. A primary has no object here, so only
// its version is recorded and PlaceBody moves the shape.
void World3D::PlaceCollider(ColliderProxy3D& c) {
  c.seenVersion = TransformOf(c)->version();
  if (!c.object) return;
  const btTransform pose = PoseOf(c.geometry);
  c.object->setWorldTransform(pose);
  c.object->setInterpolationWorldTransform(pose);
}

// Takes the pose of the game object and adds the offset to get Bullet's pose.
void World3D::TeleportBody(BodyProxy3D& b, const Vector3& position, const Quaternion& rotation) {
  if (!b.rb) return;
  const btTransform pose(ToBt(rotation), ToBt(position + rotation * b.offset));
  b.motion.pose = pose;
  // A kinematic body gets only the motion state's pose. Bullet reads it during the step and
  // derives the body's velocity from the change, which writing the world transform directly would
  // hide.
  if (!b.kinematicBuilt) {
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
  }
}

// Requested moves are used up only by a step and take precedence over a transform edit. That
// branch needs b.rb to exist, which Sync ensures by building missing bodies first.
void World3D::PlaceBody(BodyProxy3D& b, bool forStep) {
  const Transform* transform = TransformOf(b);
  if (forStep && (b.movePosition || b.moveRotation)) {
    const btTransform& now = b.kinematicBuilt ? b.motion.pose : b.rb->getWorldTransform();
    const Quaternion currentRotation = FromBt(now.getRotation());
    // Removes the offset to get back the object's position, so that value_or can fill in whichever
    // of position and rotation was not requested.
    const Vector3 currentPosition = FromBt(now.getOrigin()) - currentRotation * b.offset;
    TeleportBody(b, b.movePosition.value_or(currentPosition), b.moveRotation.value_or(currentRotation));
    b.movePosition.reset();
    b.moveRotation.reset();
    b.movedThisStep = true;
  } else if (transform->version() != b.seenVersion) {
    TeleportBody(b, transform->position(), transform->rotation());
  }
  b.seenVersion = transform->version();
}

// Brings Bullet in line with the components and returns whether anything changed. A step, or a
// query after a topology change, takes the full route below; other queries take the short one, or
// leave at once if no transform has moved.
bool World3D::Sync(bool forStep) {
  bool changed = false;
  if (!forStep && !topologyDirty_) {
    if (Transform::AnyVersion() == seenAnyVersion_) return false;  // no transform moved since the last look
    // A query between steps with nothing to build: only poses written since need placing. What it moves keeps
    // its old seen version, so the next step still checks its scale, layer and parents.
    // A changed shape (a scale written through the transform) is rebuilt by the next step.
    for (auto& c : colliders_) {
      if (TransformOf(*c)->version() == c->seenVersion) continue;
      const Geometry3D g = GeometryOf(*c->collider);
      if (!SameShape(g, c->geometry)) {
        c->needsRebuild = true;
        topologyDirty_ = true;
      }
      // Stored even when the shape differs, so the old shape at least follows the new pose until
      // it is rebuilt.
      c->geometry = g;
      if (c->object) {
        const btTransform pose = PoseOf(g);
        c->object->setWorldTransform(pose);
        c->object->setInterpolationWorldTransform(pose);
      }
      changed = true;
    }
    for (auto& b : bodies_) {
      const std::uint64_t before = b->seenVersion;
      PlaceBody(*b, false);
      changed = changed || before != b->seenVersion;
    }
    // Queries search by the broadphase boxes, which would otherwise stay at the old poses until
    // the next step.
    if (changed) world_->updateAabbs();
    // If a shape changed, the version is left alone; topologyDirty_ sends the next Sync down the
    // full route anyway.
    if (!topologyDirty_) seenAnyVersion_ = Transform::AnyVersion();
    return changed;
  }
  // The order matters: attachments decide which colliders are primaries, colliders then build
  // their shapes and may mark their body for rebuild, and bodies come last because they use those
  // shapes.
  ResolveAttachments();
  for (auto& c : colliders_) {
    if (c->needsRebuild) {
      RebuildCollider(*c);
      changed = true;
    } else if (TransformOf(*c)->version() != c->seenVersion) {
      PlaceCollider(*c);
      changed = true;
    }
  }
  for (auto& b : bodies_) {
    if (b->needsRebuild || !b->rb) {
      RebuildBody(*b);
      changed = true;
    }
    const std::uint64_t before = b->seenVersion;
    PlaceBody(*b, forStep);
    changed = changed || b->movedThisStep || before != b->seenVersion;
  }
  // A step refreshes the boxes itself during collision detection, so only queries need this.
  if (changed && !forStep) world_->updateAabbs();
  topologyDirty_ = false;
  if (!forStep) seenAnyVersion_ = Transform::AnyVersion();
  return changed;
}

// Bullet keeps its own copy of the velocities, so a change on the component must be pushed. With
// no body built yet nothing is lost, since RebuildBody copies them; a kinematic body takes its
// velocity from its motion.
void World3D::PushVelocity(BodyProxy3D& b) {
  if (!b.rb || b.kinematicBuilt) return;
  const Rigidbody& r = *b.body;
  b.rb->setLinearVelocity(ToBt(Vector3::Scale(r.velocity_, LinearFactorOf(r.constraints_))));
  b.rb->setAngularVelocity(ToBt(Vector3::Scale(r.angularVelocity_, AngularFactorOf(r.constraints_))));
}

void World3D::WriteBack() {
  for (auto& bp : bodies_) {
    BodyProxy3D& b = *bp;
    if (!b.rb) continue;
    if (!b.kinematicBuilt) {
      b.body->velocity_ = FromBt(b.rb->getLinearVelocity());
      b.body->angularVelocity_ = FromBt(b.rb->getAngularVelocity());
    } else if (!b.movedThisStep) {
      continue;
    }
    const btTransform& pose = b.kinematicBuilt ? b.motion.pose : b.rb->getWorldTransform();
    const Quaternion rotation = FromBt(pose.getRotation());
    Transform* transform = TransformOf(b);
    // Reverses the shift made in RebuildBody: an origin of (0, 1.5, 0) with an offset of (0, 0.5,
    // 0) and no rotation puts the object back at (0, 1, 0).
    transform->SetPositionAndRotation(FromBt(pose.getOrigin()) - rotation * b.offset, rotation);
    // Adopts the version raised by this very write, or the next Sync would take it for an outside
    // edit and teleport the body.
    b.seenVersion = transform->version();
    // The primary shares the body's transform, so it is brought up to date here. Other attached
    // colliders keep their old version, which makes the next Sync move them after the body.
    if (b.primary != nullptr) {
      b.primary->seenVersion = b.seenVersion;
      b.primary->geometry.center = FromBt(pose.getOrigin());
      b.primary->geometry.rotation = rotation;
    }
    b.movedThisStep = false;
  }
}

// Runs one step in a fixed order: sync in, remember velocities, simulate, write back, collect
// contacts.
void World3D::Step(float dt) {
  Sync(true);
  for (auto& b : bodies_) {
    // Saved before the solver changes them, so contact records show how fast the bodies were going
    // before the collision.
    if (b->rb && !b->kinematicBuilt) b->velocityBefore = FromBt(b->rb->getLinearVelocity());
  }
  // Zero substeps makes Bullet advance once by exactly dt, with no splitting or interpolation.
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  // Taken after WriteBack, whose own transform writes would otherwise make the next query look for
  // changes.
  seenAnyVersion_ = Transform::AnyVersion();
  CollectContacts();
}

void World3D::CollectContacts() {
  // Dynamic bodies report their speed from before the step, kinematic ones the velocity Bullet
  // holds after it, and colliders without a body report zero.
  auto velocityOf = [](const ColliderProxy3D& c) {
    if (c.body == nullptr || !c.body->rb) return Vector3{};
    return c.body->kinematicBuilt ? FromBt(c.body->rb->getLinearVelocity()) : c.body->velocityBefore;
  };
  found_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const ColliderProxy3D* a = ProxyOf(m->getBody0());
    const ColliderProxy3D* b = ProxyOf(m->getBody1());
    if (a == nullptr || b == nullptr) continue;
    // The lower serial goes first, so a pair keeps the same order from step to step, whichever way
    // round Bullet stores it.
    const bool swap = a->serial > b->serial;
    PairContact3D record;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // A positive distance is a gap and a negative one is penetration: 0.005 is kept, 0.02 is
      // dropped.
      if (pt.getDistance() > kTouchDistance) continue;
      // Storage is obtained only at the first touching point, from a spare buffer if there is one.
      // Otherwise the points still to be looked at bound the size: 4 contacts with the first touch
      // at j = 1 reserve 3.
      if (record.points.capacity() == 0) {
        auto& spare = SparePoints3D();
        if (!spare.empty()) {
          record.points = std::move(spare.back());
          spare.pop_back();
        } else {
          record.points.reserve(static_cast<std::size_t>(m->getNumContacts() - j));
        }
      }
      ContactPoint point;
      point.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
      // Bullet's normal points from its second object towards its first. Flipping it on a swap
      // keeps it pointing from the record's b to its a.
      point.normal = FromBt(pt.m_normalWorldOnB) * (swap ? -1.0F : 1.0F);
      point.separation = pt.getDistance();
      record.points.push_back(point);
    }
    // Bullet keeps a manifold while the bounding boxes overlap, so one without touching points is
    // not a contact.
    if (record.points.empty()) continue;
    if (swap) std::swap(a, b);
    record.sa = a->serial;
    record.sb = b->serial;
    record.a = Ref<Collider>(a->collider);
    record.b = Ref<Collider>(b->collider);
    record.rawA = a->collider;
    record.rawB = b->collider;
    record.trigger = a->collider->isTrigger() || b->collider->isTrigger();
    record.velocityA = velocityOf(*a);
    record.velocityB = velocityOf(*b);
    found_.push_back(std::move(record));
  }
  SortAndMergePairs(found_);
  // found_ was cleared at the start and holds this step's pairs only. An empty list is passed on
  // too, so the tracker is updated even when nothing touches.
  tracker_.Update(found_, PendingContacts3D());
}

}  // namespace Engine::Detail
