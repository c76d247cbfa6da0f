// The Bullet world behind the 3D components. Every enabled collider is one collision object: the first solid
// collider on a body's own object is the body's shape; other colliders of a body (triggers, extra shapes,
// colliders of children) follow it as kinematic objects; colliders without a body are static. The world syncs
// poses from transforms before each step, writes dynamic bodies back after it, and collects touching pairs.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/collider.h"
#include "platform/physics/internal/contacts.h"
#include "platform/physics/internal/geometry3d.h"
#include "platform/physics/rigidbody.h"

namespace Engine::Detail {

struct BodyProxy3D;

struct ColliderProxy3D {
  Collider* collider = nullptr;
  GameObject* object3D = nullptr;  // the collider's object (fixed for a component's life), one hop nearer
  std::uint64_t serial = 0;
  BodyProxy3D* body = nullptr;
  bool primary = false;  // the body's own shape
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // own object when not primary
  Geometry3D geometry;                         // as last built
  std::uint64_t seenVersion = ~std::uint64_t(0);
  std::uintptr_t ancestry = 0;  // the parent chain as last seen: a change means a re-parent somewhere above
  int layer = 0;
  bool needsRebuild = true;
};

struct PoseMotionState : btMotionState {
  btTransform pose = btTransform::getIdentity();
  void getWorldTransform(btTransform& out) const override { out = pose; }
  void setWorldTransform(const btTransform& in) override { pose = in; }
};

struct BodyProxy3D {
  Rigidbody* body = nullptr;
  GameObject* object3D = nullptr;  // the body's object
  std::uint64_t serial = 0;
  PoseMotionState motion;
  btEmptyShape emptyShape;
  std::unique_ptr<btRigidBody> rb;
  ColliderProxy3D* primary = nullptr;
  ColliderProxy3D* primaryCandidate = nullptr;
  Vector3 offset{};  // the primary's centre in the object's frame
  bool kinematicBuilt = false;
  std::uint64_t seenVersion = ~std::uint64_t(0);
  bool needsRebuild = true;
  std::optional<Vector3> movePosition;
  std::optional<Quaternion> moveRotation;
  bool movedThisStep = false;
  Vector3 velocityBefore{};
};

class World3D {
public:
  World3D();
  ~World3D();

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  // Topology changes (a collider's shape, trigger flag; a body's kind).
  void ColliderChanged(Collider& collider, bool forgetPairs);
  void BodyChanged(Rigidbody& body);
  void LayerMatrixChanged();
  void GravityChanged();

  // Brings the simulation in line with the components and transforms; `forStep` also applies the requested
  // moves. Returns whether anything moved.
  bool Sync(bool forStep);
  // One fixed step: sync, simulate, write back, collect contact events into PendingContacts3D().
  void Step(float dt);

  btDiscreteDynamicsWorld& world() { return *world_; }
  const std::vector<std::unique_ptr<ColliderProxy3D>>& colliders() const { return colliders_; }
  static ColliderProxy3D* ProxyOf(const Collider& collider) { return collider.proxy_; }
  static BodyProxy3D* ProxyOf(const Rigidbody& body) { return body.proxy_; }
  static ColliderProxy3D* ProxyOf(const btCollisionObject* object) {
    return static_cast<ColliderProxy3D*>(object->getUserPointer());
  }
  // Places the body in the world now (a teleport), keeping its velocity.
  void TeleportBody(BodyProxy3D& body, const Vector3& position, const Quaternion& rotation);
  // Writes the body's velocity fields into the simulation (after the component changed them).
  static void PushVelocity(BodyProxy3D& body);

private:
  void ResolveAttachments();
  void RebuildCollider(ColliderProxy3D& c);
  void RebuildBody(BodyProxy3D& b);
  void RemoveColliderObject(ColliderProxy3D& c);
  void RemoveBodyObject(BodyProxy3D& b);
  void ApplyBodySettings(BodyProxy3D& b);
  void PlaceCollider(ColliderProxy3D& c);
  void PlaceBody(BodyProxy3D& b, bool forStep);
  void WriteBack();
  void CollectContacts();

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::vector<std::unique_ptr<ColliderProxy3D>> colliders_;  // enable order
  std::vector<std::unique_ptr<BodyProxy3D>> bodies_;         // enable order
  bool attachmentsDirty_ = true;
  bool topologyDirty_ = true;  // something to build: a full sync is due even for a query
  std::uint64_t seenAnyVersion_ = 0;  // Transform::AnyVersion() when every pose was last placed
  PairTracker<PairContact3D> tracker_;
  std::vector<PairContact3D> found_;
};

// Per-axis factors (0 frozen, 1 free) of a body's constraints.
Vector3 LinearFactorOf(RigidbodyConstraints constraints);
Vector3 AngularFactorOf(RigidbodyConstraints constraints);

// Conversions between the engine's math types and Bullet's.
inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace Engine::Detail
