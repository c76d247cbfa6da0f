// The Box2D world behind the 2D components. Colliders on a body's own object are fixtures of that body; other
// colliders of a body follow it on kinematic bodies of their own; colliders without a body sit on static bodies
// placed at their transforms. Overlaps are found by the facility itself after each step, so pairs without a
// dynamic side (kinematic-static, kinematic-kinematic, triggers on either) report as the pair rules say.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/collider2d.h"
#include "platform/physics/internal/contacts.h"
#include "platform/physics/rigidbody2d.h"

namespace Engine::Detail {

struct BodyProxy2D;

struct ColliderProxy2D {
  Collider2D* collider = nullptr;
  std::uint64_t serial = 0;
  BodyProxy2D* body = nullptr;
  bool onBody = false;       // a fixture of the body's own b2Body
  b2Body* own = nullptr;     // its own static or follower body otherwise
  std::vector<b2Fixture*> fixtures;
  std::uint64_t seenVersion = ~std::uint64_t(0);
  int layer = 0;
  Vector2 scale{1.0F, 1.0F};
  bool needsRebuild = true;
};

struct BodyProxy2D {
  Rigidbody2D* body = nullptr;
  std::uint64_t serial = 0;
  b2Body* b = nullptr;
  std::uint64_t seenVersion = ~std::uint64_t(0);
  bool needsRebuild = true;
  bool massDirty = true;
  std::optional<Vector2> movePosition;
  std::optional<float> moveRotation;  // degrees
  bool movedThisStep = false;
  Vector2 velocityBefore{};
};

class World2D {
public:
  World2D();
  ~World2D();

  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void ColliderChanged(Collider2D& collider, bool forgetPairs);
  void BodyChanged(Rigidbody2D& body);
  void LayerMatrixChanged();
  void GravityChanged();

  void Sync(bool forStep);
  void Step(float dt);

  b2World& world() { return *world_; }
  const std::vector<std::unique_ptr<ColliderProxy2D>>& colliders() const { return colliders_; }
  static ColliderProxy2D* ProxyOf(const Collider2D& collider) { return collider.proxy_; }
  static BodyProxy2D* ProxyOf(const Rigidbody2D& body) { return body.proxy_; }
  static ColliderProxy2D* ProxyOf(const b2Fixture* fixture) {
    return reinterpret_cast<ColliderProxy2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
  }
  static void PushVelocity(BodyProxy2D& body);

private:
  void ResolveAttachments();
  void RebuildBody(BodyProxy2D& b);
  void RebuildCollider(ColliderProxy2D& c);
  void DestroyColliderParts(ColliderProxy2D& c);
  void DestroyBody(BodyProxy2D& b);
  void ApplyMass(BodyProxy2D& b);
  void PlaceBody(BodyProxy2D& b, bool forStep, float dt);
  void WriteBack();
  void CollectContacts();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<b2ContactFilter> filter_;
  std::vector<std::unique_ptr<ColliderProxy2D>> colliders_;
  std::vector<std::unique_ptr<BodyProxy2D>> bodies_;
  bool attachmentsDirty_ = true;
  PairTracker<PairContact2D> tracker_;
  std::vector<PairContact2D> found_;
};

inline b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace Engine::Detail
