// The 2D world's queries: ray and line casts and point and circle overlaps over the enabled colliders.
#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/internal/physics_system.h"
#include "platform/physics/internal/settings.h"
#include "platform/physics/internal/world2d.h"
#include "platform/physics/physics2d.h"

namespace Engine {
namespace {

using Detail::ColliderProxy2D;
using Detail::FromB2;
using Detail::ToB2;

// Answers 2D ray, line, point and circle queries against the world's colliders, filtered by layer
// mask. Every query first syncs the world, and finds nothing if no world exists. Casts gather
// candidates from a containment test at the start and from Box2D's ray cast, merge them to one per
// collider and sort them; the single-hit forms take the front. Overlaps walk the colliders in the
// world's order and test their fixtures directly.
bool InMask(const ColliderProxy2D& c, int layerMask) {
  return (layerMask & (1 << c.collider->gameObject()->layer())) != 0;
}

// Brings poses written since the last step into the world before it is queried. Returns null when
// no 2D world has been built, and does not build one.
Detail::World2D* SyncedWorld() {
  Detail::World2D* world = Detail::PhysicsSystem::World2DIfAny();
  if (world != nullptr) world->Sync(false);
  return world;
}

// Keeps the proxy beside the hit so that Keep can recognise the same collider and the sort can
// break ties by serial.
struct Candidate {
  ColliderProxy2D* proxy;
  RaycastHit2D hit;
};

struct RayHits : b2RayCastCallback {
  RayHits(float length, int mask) : length_(length), mask_(mask) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    ColliderProxy2D* c = Detail::World2D::ProxyOf(fixture);
    // In Box2D, returning -1 ignores this fixture and carries on with the ray unchanged.
    if (c == nullptr || !InMask(*c, mask_)) return -1.0F;
    RaycastHit2D hit;
    hit.point = FromB2(point);
    hit.normal = FromB2(normal);
    hit.fraction = fraction;
    // The ray is never clipped, so the fraction always refers to the full length: 0.25 of a cast
    // of length 8 gives distance 2.
    hit.distance = fraction * length_;
    hit.collider_ = Ref<Collider2D>(c->collider);
    hits.push_back({c, hit});
    return 1.0F;  // keep collecting
  }
  float length_;
  int mask_;
  std::vector<Candidate> hits;
};

// A collider with several fixtures can be hit several times; only its nearest hit stays. On equal
// distance the earlier entry wins, so a containment hit at 0 is not replaced.
void Keep(std::vector<Candidate>& result, const Candidate& candidate) {
  auto same = std::find_if(result.begin(), result.end(), [&](const Candidate& c) { return c.proxy == candidate.proxy; });
  if (same == result.end()) {
    result.push_back(candidate);
  } else if (candidate.hit.distance < same->hit.distance) {
    *same = candidate;
  }
}

std::vector<Candidate> CastRay(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
  std::vector<Candidate> result;
  const float magnitude = direction.magnitude();
  // The negated comparisons also reject NaN, which a plain <= or < test would let through. An
  // infinite distance is allowed and is capped below.
  if (!(magnitude > 0.0F) || !std::isfinite(magnitude) || !(distance >= 0.0F)) return result;
  Detail::World2D* world = SyncedWorld();
  if (world == nullptr) return result;
  const Vector2 unit = direction * (1.0F / magnitude);
  const float length = std::min(distance, Detail::kMaxCastLength);
  // Colliders containing the start: hit at once, facing back along the cast.
  for (const auto& c : world->colliders()) {
    if (!InMask(*c, layerMask)) continue;
    // Box2D's ray cast does not report a polygon or circle that contains the start, hence this
    // separate pass. Distance and fraction keep their default of 0.
    for (const b2Fixture* f : c->fixtures) {
      if (!f->TestPoint(ToB2(origin))) continue;
      RaycastHit2D hit;
      hit.point = origin;
      hit.normal = unit * -1.0F;
      hit.collider_ = Ref<Collider2D>(c->collider);
      Keep(result, {c.get(), hit});
      break;
    }
  }
  // Box2D asserts on a ray of zero length. A cast of distance 0 therefore reports only the
  // colliders containing its start.
  if (length > 0.0F) {
    RayHits callback(length, layerMask);
    world->world().RayCast(&callback, ToB2(origin), ToB2(origin + unit * length));
    for (const auto& candidate : callback.hits) Keep(result, candidate);
  }
  // Several colliders can contain the start and tie at 0; the serial gives them a fixed order,
  // which std::sort alone would not.
  std::sort(result.begin(), result.end(), [](const Candidate& a, const Candidate& b) {
    return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.proxy->serial < b.proxy->serial;
  });
  return result;
}

bool OverlapsCircle(const ColliderProxy2D& c, const b2CircleShape& circle) {
  b2Transform identity;
  identity.SetIdentity();
  // The circle's centre is already in world coordinates, so it takes the identity transform, while
  // each fixture's shape needs its body's.
  for (const b2Fixture* f : c.fixtures) {
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) return true;
  }
  return false;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
  auto hits = CastRay(origin, direction, distance, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front().hit;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                int layerMask) {
  std::vector<RaycastHit2D> hits;
  for (const auto& c : CastRay(origin, direction, distance, layerMask)) hits.push_back(c.hit);
  return hits;
}

// The segment serves as both direction and distance: (0,0) to (3,4) casts 5 units, and a hit
// halfway has distance 2.5 and fraction 0.5. Equal ends give a zero direction and so no hit.
RaycastHit2D Physics2D::Linecast(const Vector2& start, const Vector2& end, int layerMask) {
  const Vector2 delta = end - start;
  RaycastHit2D hit = Raycast(start, delta, delta.magnitude(), layerMask);
  return hit;
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(const Vector2& start, const Vector2& end, int layerMask) {
  const Vector2 delta = end - start;
  return RaycastAll(start, delta, delta.magnitude(), layerMask);
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
  Detail::World2D* world = SyncedWorld();
  if (world == nullptr) return nullptr;
  for (const auto& c : world->colliders()) {
    if (!InMask(*c, layerMask)) continue;
    for (const b2Fixture* f : c->fixtures) {
      if (f->TestPoint(ToB2(point))) return c->collider;
    }
  }
  return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& point, float radius, int layerMask) {
  std::vector<Collider2D*> found;
  Detail::World2D* world = SyncedWorld();
  if (world == nullptr || !(radius >= 0.0F)) return found;
  b2CircleShape circle;
  circle.m_p = ToB2(point);
  // A radius of 0 is valid and is tested as a tiny circle; negative and NaN radii have already
  // returned empty.
  circle.m_radius = std::max(radius, b2_epsilon);
  for (const auto& c : world->colliders()) {
    if (InMask(*c, layerMask) && OverlapsCircle(*c, circle)) found.push_back(c->collider);
  }
  return found;
}

Collider2D* Physics2D::OverlapCircle(const Vector2& point, float radius, int layerMask) {
  auto found = OverlapCircleAll(point, radius, layerMask);
  return found.empty() ? nullptr : found.front();
}

// Called only for its syncing; the returned world is not needed, and without a world nothing
// happens.
void Physics2D::SyncTransforms() { SyncedWorld(); }

}  // namespace Engine
