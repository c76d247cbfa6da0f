// The 3D world's queries: ray, line and sphere casts and sphere overlaps over the enabled colliders.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/game_object.h"
#include "platform/physics/internal/physics_system.h"
#include "platform/physics/internal/settings.h"
#include "platform/physics/internal/world3d.h"
#include "platform/physics/physics.h"

namespace Engine {
namespace {

using Detail::ColliderProxy3D;
using Detail::FromBt;
using Detail::ToBt;

bool InMask(const ColliderProxy3D& c, int layerMask) {
  const int layer = c.object3D->layer();
  return (layerMask & (1 << layer)) != 0;
}

// The world with every collider at its transform's pose, or nullptr when nothing is simulated.
Detail::World3D* SyncedWorld() {
  Detail::World3D* world = Detail::PhysicsSystem::World3DIfAny();
  if (world != nullptr) world->Sync(false);
  return world;
}

struct Candidate {
  ColliderProxy3D* proxy;
  RaycastHit hit;
};

// A hit as the ray callback meets it; the handle and the public record are made only for hits that are kept.
struct RawHit {
  ColliderProxy3D* proxy = nullptr;
  btVector3 point;
  btVector3 normal;
  float distance = 0.0F;
};

RaycastHit ToRaycastHit(const RawHit& raw) {
  RaycastHit hit;
  hit.point = FromBt(raw.point);
  hit.normal = FromBt(raw.normal);
  hit.distance = raw.distance;
  hit.collider_ = Ref<Collider>(raw.proxy->collider);
  return hit;
}

// Whether `a` comes before `b` along the ray: nearer first, then by enable order.
bool Before(const RawHit& a, const RawHit& b) {
  return a.distance != b.distance ? a.distance < b.distance : a.proxy->serial < b.proxy->serial;
}

// Collects hits along the ray. In closest mode each accepted hit shortens the ray, so farther colliders are not
// tested, and only the first hit along the ray is kept; colliders that contain the origin are skipped as they are
// met.
struct AllRayHits : btCollisionWorld::RayResultCallback {
  AllRayHits(const btVector3& from, const btVector3& to, float length, int mask, bool closestOnly)
      : from_(from), to_(to), length_(length), mask_(mask), closestOnly_(closestOnly) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* c = Detail::World3D::ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return c != nullptr && InMask(*c, mask_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    auto* c = Detail::World3D::ProxyOf(result.m_collisionObject);
    if (c == nullptr || c->geometry.Contains(FromBt(from_))) return m_closestHitFraction;
    btVector3 normal = result.m_hitNormalLocal;
    if (!normalInWorldSpace) normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
    RawHit hit;
    hit.proxy = c;
    hit.point = from_.lerp(to_, result.m_hitFraction);
    hit.normal = normal.normalized();
    hit.distance = result.m_hitFraction * length_;
    if (closestOnly_) {
      // A collider's own later hit replaces its earlier one only when nearer; another collider's wins when it
      // comes first along the ray.
      if (!hasBest || (hit.proxy == best.proxy ? hit.distance < best.distance : Before(hit, best))) best = hit;
      hasBest = true;
      if (result.m_hitFraction < m_closestHitFraction) m_closestHitFraction = result.m_hitFraction;
    } else {
      hits.push_back(hit);
    }
    m_collisionObject = result.m_collisionObject;
    return m_closestHitFraction;
  }
  btVector3 from_, to_;
  float length_;
  int mask_;
  bool closestOnly_;
  std::vector<RawHit> hits;  // every hit, when not in closest mode
  RawHit best;               // the first hit along the ray, in closest mode
  bool hasBest = false;
};

// Runs the ray through the world; false when there is nothing to cast.
bool TraceRay(const Vector3& origin, const Vector3& direction, float maxDistance, AllRayHits*& callback,
              std::optional<AllRayHits>& storage, int layerMask, bool closestOnly) {
  const float magnitude = direction.magnitude();
  if (!(magnitude > 0.0F) || !(maxDistance > 0.0F) || !std::isfinite(magnitude)) return false;
  Detail::World3D* world = SyncedWorld();
  if (world == nullptr) return false;
  const float length = std::min(maxDistance, Detail::kMaxCastLength);
  const Vector3 unit = direction * (1.0F / magnitude);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * length);
  storage.emplace(from, to, length, layerMask, closestOnly);
  callback = &*storage;
  world->world().rayTest(from, to, *callback);
  return true;
}

// The first hit along the segment from origin, leaving out colliders that contain the origin.
bool ClosestRay(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, RawHit& out) {
  std::optional<AllRayHits> storage;
  AllRayHits* callback = nullptr;
  if (!TraceRay(origin, direction, maxDistance, callback, storage, layerMask, true) || !callback->hasBest) {
    return false;
  }
  out = callback->best;
  return true;
}

// Every hit along the segment from origin, one per collider (its nearest), nearest first; colliders that contain
// the origin are left out.
std::vector<Candidate> CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  std::vector<Candidate> result;
  std::optional<AllRayHits> storage;
  AllRayHits* callback = nullptr;
  if (!TraceRay(origin, direction, maxDistance, callback, storage, layerMask, false)) return result;
  std::vector<RawHit> unique;
  for (const RawHit& hit : callback->hits) {
    auto same = std::find_if(unique.begin(), unique.end(), [&](const RawHit& other) { return other.proxy == hit.proxy; });
    if (same == unique.end()) {
      unique.push_back(hit);
    } else if (hit.distance < same->distance) {
      *same = hit;
    }
  }
  std::sort(unique.begin(), unique.end(), Before);
  result.reserve(unique.size());
  for (const RawHit& hit : unique) result.push_back({hit.proxy, ToRaycastHit(hit)});
  return result;
}

struct SweepHits : btCollisionWorld::ConvexResultCallback {
  explicit SweepHits(int mask) : mask_(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* c = Detail::World3D::ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return c != nullptr && InMask(*c, mask_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    auto* c = Detail::World3D::ProxyOf(result.m_hitCollisionObject);
    if (c == nullptr) return m_closestHitFraction;
    btVector3 normal = result.m_hitNormalLocal;
    if (!normalInWorldSpace) normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
    hits.push_back({c, result.m_hitFraction, FromBt(result.m_hitPointLocal), FromBt(normal.normalized())});
    return m_closestHitFraction;
  }
  struct Hit {
    ColliderProxy3D* proxy;
    float fraction;
    Vector3 point;
    Vector3 normal;
  };
  int mask_;
  std::vector<Hit> hits;
};

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  RawHit unused;
  return ClosestRay(origin, direction, maxDistance, layerMask, unused);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask) {
  RawHit hit;
  if (!ClosestRay(origin, direction, maxDistance, layerMask, hit)) return false;
  hitInfo = ToRaycastHit(hit);
  return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask) {
  return Raycast(ray.origin(), ray.direction(), hitInfo, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
  std::vector<RaycastHit> hits;
  for (auto& candidate : CastRay(origin, direction, maxDistance, layerMask)) hits.push_back(candidate.hit);
  return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask) {
  RaycastHit unused;
  return Linecast(start, end, unused, layerMask);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask) {
  const Vector3 delta = end - start;
  return Raycast(start, delta, hitInfo, delta.magnitude(), layerMask);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask) {
  const float magnitude = direction.magnitude();
  if (!(magnitude > 0.0F) || !(maxDistance > 0.0F) || !(radius > 0.0F) || !std::isfinite(magnitude)) return false;
  Detail::World3D* world = SyncedWorld();
  if (world == nullptr) return false;
  const float length = std::min(maxDistance, Detail::kMaxCastLength);
  const Vector3 unit = direction * (1.0F / magnitude);
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
  SweepHits callback(layerMask);
  world->world().convexSweepTest(&sphere, from, to, callback, 0.0F);
  const SweepHits::Hit* best = nullptr;
  for (const auto& hit : callback.hits) {
    // A collider the sphere already overlaps at its start is not reported.
    const Vector3 closest = Detail::GeometryOf(*hit.proxy->collider).ClosestPoint(origin);
    if ((closest - origin).sqrMagnitude() <= radius * radius) continue;
    if (best == nullptr || hit.fraction < best->fraction ||
        (hit.fraction == best->fraction && hit.proxy->serial < best->proxy->serial)) {
      best = &hit;
    }
  }
  if (best == nullptr) return false;
  hitInfo = RaycastHit{};
  hitInfo.point = best->point;
  hitInfo.normal = best->normal;
  hitInfo.distance = best->fraction * length;
  hitInfo.collider_ = Ref<Collider>(best->proxy->collider);
  return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask) {
  std::vector<Collider*> found;
  Detail::World3D* world = SyncedWorld();
  if (world == nullptr || radius < 0.0F) return found;
  for (const auto& c : world->colliders()) {
    if (!InMask(*c, layerMask) || !Object::IsAlive(c->collider)) continue;
    const Vector3 closest = Detail::GeometryOf(*c->collider).ClosestPoint(position);
    if ((closest - position).sqrMagnitude() <= radius * radius) found.push_back(c->collider);
  }
  return found;
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask) {
  return !OverlapSphere(position, radius, layerMask).empty();
}

void Physics::SyncTransforms() { SyncedWorld(); }

}  // namespace Engine
