// The Box2D world behind the 2D components: bodies and fixtures from components, pose sync before each step,
// write-back of dynamic bodies after it, and the overlap search that feeds the contact events.
#include "platform/physics/internal/world2d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/internal/geometry2d.h"
#include "platform/physics/internal/physics_system.h"
#include "platform/physics/internal/settings.h"

namespace Engine::Detail {
namespace {

// Mirrors the registered 2D components into a Box2D world through proxies, steps it, and reports
// which colliders overlap. Registration and change calls mostly just set flags; Sync does the
// building, in the order attachments, bodies, colliders, then mass and placement. Step runs Sync,
// the solver, WriteBack and CollectContacts in turn. Transform version numbers tell a pose written
// by other code from one this world wrote itself. Box2D objects hold raw pointers to proxies, so
// they must be destroyed before their proxy is freed.
constexpr float kRadToDeg = 57.2957795131F;

// Lets two fixtures collide when at least one collider belongs to a Rigidbody2D, they do not share
// the same one, and the layer matrix allows the pair. CollectContacts applies matching rules, so
// solver and events agree.
struct PairFilter2D : b2ContactFilter {
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
    const ColliderProxy2D* a = World2D::ProxyOf(fixtureA);
    const ColliderProxy2D* b = World2D::ProxyOf(fixtureB);
    if (a == nullptr || b == nullptr) return false;
    if (a->body == nullptr && b->body == nullptr) return false;
    if (a->body == b->body) return false;
    return !Settings().matrix2D.Ignored(a->layer, b->layer);
  }
};

// Twice the signed area of triangle o, a, b: positive for a left turn, zero when the points are in
// line. For (0,0), (1,0), (0,1) it is 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones, 0 for an
// empty list. A counter-clockwise unit square sums to 2 and gives 1.
float SignedArea(const std::vector<Vector2>& p) {
  float area = 0.0F;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5F;
}

// Drops points that repeat their predecessor (Box2D welds points closer than its slop).
std::vector<Vector2> Distinct(const std::vector<Vector2>& points, bool closed) {
  std::vector<Vector2> out;
  const float minSq = b2_linearSlop * b2_linearSlop;
  for (const Vector2& p : points) {
    // Compares with the last point kept, not the last one read, so a run of tiny steps collapses
    // until it has moved far enough.
    if (!out.empty() && (p - out.back()).sqrMagnitude() <= minSq) continue;
    out.push_back(p);
  }
  // A closed outline may repeat its first point at the end; an edge chain must keep both ends.
  if (closed && out.size() > 1 && (out.front() - out.back()).sqrMagnitude() <= minSq) out.pop_back();
  return out;
}

bool IsConvex(const std::vector<Vector2>& p) {
  const float sign = SignedArea(p) >= 0.0F ? 1.0F : -1.0F;
  for (std::size_t i = 0; i < p.size(); ++i) {
    // Multiplying by the winding sign lets one test serve both directions. Points in line give 0
    // and are accepted.
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) * sign < 0.0F) return false;
  }
  return true;
}

// Ear-clipping triangulation of a simple polygon (either winding).
std::vector<std::vector<Vector2>> Triangulate(std::vector<Vector2> p) {
  std::vector<std::vector<Vector2>> triangles;
  // The ear test below expects counter-clockwise order, where a positive Cross means a convex
  // corner.
  if (SignedArea(p) < 0.0F) std::reverse(p.begin(), p.end());
  std::size_t guard = p.size() * p.size();
  while (p.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Vector2& a = p[(i + p.size() - 1) % p.size()];
      const Vector2& b = p[i];
      const Vector2& c = p[(i + 1) % p.size()];
      // A reflex or flat corner cannot be an ear.
      if (Cross(a, b, c) <= 0.0F) continue;
      bool inside = false;
      for (const Vector2& q : p) {
        // Compares addresses, not coordinates, to skip the three corners themselves. A different
        // vertex on the triangle's border counts as inside and blocks the ear.
        if (&q == &a || &q == &b || &q == &c) continue;
        if (Cross(a, b, q) >= 0.0F && Cross(b, c, q) >= 0.0F && Cross(c, a, q) >= 0.0F) { inside = true; break; }
      }
      if (inside) continue;
      // a, b and c refer into p, so the triangle has to be copied out before the erase shifts the
      // elements.
      triangles.push_back({a, b, c});
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // With no ear left the loop stops and the triangles cut so far are returned. When ears are
    // found throughout, n points give n - 2 triangles.
    if (!clipped) break;
  }
  if (p.size() == 3) triangles.push_back(p);
  return triangles;
}

// Convex pieces Box2D can take (at most 8 vertices, non-degenerate).
std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& outline) {
  std::vector<Vector2> p = Distinct(outline, true);
  if (p.size() < 3 || std::fabs(SignedArea(p)) <= b2_epsilon) return {};
  std::vector<std::vector<Vector2>> pieces;
  // A small convex outline stays whole, which costs one fixture; others become triangles. A convex
  // outline of 10 points exceeds Box2D's limit of 8 and is cut up too.
  if (p.size() <= static_cast<std::size_t>(b2_maxPolygonVertices) && IsConvex(p)) {
    pieces.push_back(p);
  } else {
    pieces = Triangulate(p);
  }
  pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                              [](const auto& t) { return std::fabs(SignedArea(t)) <= 1e-6F; }),
               pieces.end());
  return pieces;
}

b2BodyType TypeOf(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

}  // namespace

World2D::World2D()
    : world_(std::make_unique<b2World>(ToB2(Settings().gravity2D))), filter_(std::make_unique<PairFilter2D>()) {
  // Box2D keeps just the raw pointer, so filter_ owns the filter for as long as the world uses it.
  world_->SetContactFilter(filter_.get());
  world_->SetAllowSleeping(false);
}

World2D::~World2D() {
  // Colliders go first, while the bodies that carry their fixtures still exist.
  for (auto& c : colliders_) DestroyColliderParts(*c);
  for (auto& b : bodies_) DestroyBody(*b);
}

// Makes only the proxy; Box2D fixtures follow in a later Sync, after ResolveAttachments has found
// the body the collider belongs to.
void World2D::Register(Collider2D& collider) {
  if (collider.proxy_ != nullptr) return;
  auto proxy = std::make_unique<ColliderProxy2D>();
  proxy->collider = &collider;
  proxy->serial = PhysicsSystem::NextSerial();
  proxy->layer = collider.gameObject()->layer();
  collider.proxy_ = proxy.get();
  colliders_.push_back(std::move(proxy));
  attachmentsDirty_ = true;
}

void World2D::Unregister(Collider2D& collider) {
  ColliderProxy2D* c = collider.proxy_;
  if (c == nullptr) return;
  tracker_.Forget(c->serial);
  // Losing a collider changes the body's centre and inertia, so they are computed again at the
  // next Sync.
  if (c->onBody && c->body != nullptr) c->body->massDirty = true;
  DestroyColliderParts(*c);
  collider.proxy_ = nullptr;
  // Frees the proxy, so c dangles from here on. This has to follow the removal of its Box2D parts.
  colliders_.erase(std::find_if(colliders_.begin(), colliders_.end(), [c](const auto& p) { return p.get() == c; }));
}

void World2D::Register(Rigidbody2D& body) {
  if (body.proxy_ != nullptr) return;
  auto proxy = std::make_unique<BodyProxy2D>();
  proxy->body = &body;
  proxy->serial = PhysicsSystem::NextSerial();
  body.proxy_ = proxy.get();
  bodies_.push_back(std::move(proxy));
  attachmentsDirty_ = true;
}

void World2D::Unregister(Rigidbody2D& body) {
  BodyProxy2D* b = body.proxy_;
  if (b == nullptr) return;
  // Detaches the body's colliders before its proxy is freed, both those on its own object and
  // those on children, so none keeps a pointer to it. attachmentsDirty_ then makes the next Sync
  // look for another body for them.
  for (auto& c : colliders_) {
    if (c->body != b) continue;
    DestroyColliderParts(*c);
    c->body = nullptr;
    c->onBody = false;
    c->needsRebuild = true;
    tracker_.Forget(c->serial);
  }
  DestroyBody(*b);
  body.proxy_ = nullptr;
  bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [b](const auto& p) { return p.get() == b; }));
  attachmentsDirty_ = true;
}

void World2D::ColliderChanged(Collider2D& collider, bool forgetPairs) {
  ColliderProxy2D* c = collider.proxy_;
  if (c == nullptr) return;
  c->needsRebuild = true;
  if (forgetPairs) tracker_.Forget(c->serial);
}

void World2D::BodyChanged(Rigidbody2D& body) {
  if (body.proxy_ != nullptr) body.proxy_->needsRebuild = true;
}

void World2D::LayerMatrixChanged() {
  // Box2D asks the contact filter when a pair is formed, so existing pairs would keep the old
  // answer. New fixtures form new pairs, which go through ShouldCollide again.
  for (auto& c : colliders_) c->needsRebuild = true;
}

void World2D::GravityChanged() { world_->SetGravity(ToB2(Settings().gravity2D)); }

// A collider either has a body of its own, whose destruction takes the fixtures along, or has
// fixtures on its Rigidbody2D's body, which are removed singly so that the body and its other
// fixtures stay.
void World2D::DestroyColliderParts(ColliderProxy2D& c) {
  if (c.own != nullptr) {
    world_->DestroyBody(c.own);  // takes its fixtures
    c.own = nullptr;
  } else if (c.onBody && c.body != nullptr && c.body->b != nullptr) {
    for (b2Fixture* f : c.fixtures) c.body->b->DestroyFixture(f);
  }
  c.fixtures.clear();
}

void World2D::DestroyBody(BodyProxy2D& b) {
  if (b.b == nullptr) return;
  // Fixtures on this body vanish with it, so their pointers are cleared and the colliders marked
  // for rebuilding. Child colliders have bodies of their own and are left alone.
  for (auto& c : colliders_) {
    if (c->body == &b && c->onBody) {
      c->fixtures.clear();  // destroyed with the body
      c->needsRebuild = true;
    }
  }
  world_->DestroyBody(b.b);
  b.b = nullptr;
}

void World2D::ResolveAttachments() {
  for (auto& cp : colliders_) {
    ColliderProxy2D& c = *cp;
    const Transform* transform = c.collider->transform();
    const bool moved = transform->version() != c.seenVersion;
    if (attachmentsDirty_ || moved) {
      Rigidbody2D* rb = c.collider->GetComponentInParent<Rigidbody2D>(true);
      // A Rigidbody2D that is not registered has no proxy and counts as no body here.
      BodyProxy2D* body = rb != nullptr ? rb->proxy_ : nullptr;
      // Only a collider on the same object as the body puts its fixtures on it; one on a child
      // belongs to the body but gets its own Box2D body.
      const bool onBody = body != nullptr && rb->gameObject() == c.collider->gameObject();
      if (body != c.body || onBody != c.onBody) {
        // Parts are destroyed and the old body marked before c.body changes, because both steps
        // need the old attachment.
        DestroyColliderParts(c);
        if (c.onBody && c.body != nullptr) c.body->massDirty = true;
        c.body = body;
        c.onBody = onBody;
        c.needsRebuild = true;
        tracker_.Forget(c.serial);
      }
      if (moved) {
        const Vector3 s = transform->lossyScale();
        // Scale is baked into the fixtures, so a changed size needs new ones, while plain movement
        // does not. Absolute values make a mere sign flip count as the same scale.
        const Vector2 scale{std::fabs(s.x), std::fabs(s.y)};
        if (!(scale == c.scale)) c.needsRebuild = true;
      }
    }
    // Layers are polled at every sync. A new one forces a rebuild so that the contact filter
    // judges the pairs afresh.
    const int layer = c.collider->gameObject()->layer();
    if (layer != c.layer) {
      c.layer = layer;
      c.needsRebuild = true;
    }
  }
  attachmentsDirty_ = false;
}

// Recreates the Box2D body from the component's fields and the transform's pose. DestroyBody marks
// the colliders it carried, so Sync must run this before it rebuilds colliders.
void World2D::RebuildBody(BodyProxy2D& b) {
  Vector2 velocity = b.body->velocity_;
  float angular = b.body->angularVelocity_;
  DestroyBody(b);
  const Rigidbody2D& r = *b.body;
  const Pose2D pose = PoseOf(*r.transform());
  b2BodyDef def;
  def.type = TypeOf(r.bodyType_);
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  if (r.bodyType_ == RigidbodyType2D::Dynamic) {
    def.linearVelocity = ToB2(velocity);
    def.angularVelocity = angular / kRadToDeg;
  }
  def.gravityScale = r.gravityScale_;
  def.linearDamping = r.drag_;
  def.fixedRotation = r.freezeRotation_;
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&b);
  b.b = world_->CreateBody(&def);
  // Marks the pose as taken, so PlaceBody does not apply the same transform again.
  b.seenVersion = r.transform()->version();
  b.needsRebuild = false;
  b.massDirty = true;
}

void World2D::RebuildCollider(ColliderProxy2D& c) {
  DestroyColliderParts(c);
  Collider2D& collider = *c.collider;
  const Geometry2D g = GeometryOf(collider);
  c.scale = g.scale;
  c.seenVersion = collider.transform()->version();
  c.needsRebuild = false;
  b2Body* host = nullptr;
  // The host body must already exist, which is why Sync builds bodies before colliders.
  if (c.onBody) {
    host = c.body->b;
    c.body->massDirty = true;
  } else {
    const Pose2D pose = PoseOf(*collider.transform());
    b2BodyDef def;
    // A child collider of a Rigidbody2D moves with its transform, so it gets a kinematic body; one
    // without a Rigidbody2D is static scenery.
    def.type = c.body != nullptr ? b2_kinematicBody : b2_staticBody;
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    def.allowSleep = false;
    c.own = world_->CreateBody(&def);
    host = c.own;
  }
  b2FixtureDef fd;
  // A uniform density makes fixture mass follow area; ApplyMass then scales the total to the
  // component's mass.
  fd.density = 1.0F;
  fd.friction = collider.friction();
  fd.restitution = collider.bounciness();
  fd.isSensor = collider.isTrigger();
  fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  auto add = [&](const b2Shape& shape) {
    // Box2D clones the shape in CreateFixture, so the callers may pass shapes that live on the
    // stack.
    fd.shape = &shape;
    c.fixtures.push_back(host->CreateFixture(&fd));
  };
  switch (g.kind) {
    case ColliderShape2D::Circle: {
      // A radius that is zero, negative or NaN gives no fixture; the collider stays registered but
      // touches nothing.
      if (!(g.radius > 0.0F)) break;
      b2CircleShape circle;
      circle.m_p = ToB2(g.points.front());
      circle.m_radius = g.radius;
      add(circle);
      break;
    }
    case ColliderShape2D::Box:
    case ColliderShape2D::Polygon: {
      for (const auto& piece : ConvexPieces(g.points)) {
        b2Vec2 vertices[b2_maxPolygonVertices];
        // The fixed array suffices because ConvexPieces returns pieces within Box2D's vertex
        // limit.
        for (std::size_t i = 0; i < piece.size(); ++i) vertices[i] = ToB2(piece[i]);
        b2PolygonShape polygon;
        polygon.Set(vertices, static_cast<int32>(piece.size()));
        add(polygon);
      }
      break;
    }
    case ColliderShape2D::Edge: {
      const std::vector<Vector2> p = Distinct(g.points, false);
      // An open chain: 4 points give 3 segments and a single point gives none. Writing i + 1 <
      // size also avoids unsigned underflow on an empty list.
      for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(p[i]), ToB2(p[i + 1]));
        add(edge);
      }
      break;
    }
  }
}

void World2D::ApplyMass(BodyProxy2D& b) {
  b.massDirty = false;
  if (b.b == nullptr || b.b->GetType() != b2_dynamicBody) return;
  // Recomputes mass, centre and inertia from the fixtures, discarding an earlier scaling, so
  // repeated calls do not add up.
  b.b->ResetMassData();
  b2MassData data;
  b.b->GetMassData(&data);
  const float mass = b.body->mass_;
  if (data.mass > 0.0F) {
    const float k = mass / data.mass;
    // Box2D gives inertia about the body origin. The part about the centre of mass is scaled and
    // the offset part added back with the new mass. Going from mass 4 to 2 with inertia 10 and a
    // squared centre distance of 1 gives (10 - 4) * 0.5 + 2 = 5.
    data.I = (data.I - data.mass * b2Dot(data.center, data.center)) * k + mass * b2Dot(data.center, data.center);
  } else {
    // With no fixture mass there is no shape to derive inertia from. The body can still move, but
    // torque does not turn it.
    data.center.SetZero();
    data.I = 0.0F;
  }
  data.mass = mass;
  b.b->SetMassData(&data);
}

// Writes both stored velocities, so a caller that changes one must first refresh the other from
// the live body.
void World2D::PushVelocity(BodyProxy2D& b) {
  if (b.b == nullptr || b.b->GetType() != b2_dynamicBody) return;
  b.b->SetLinearVelocity(ToB2(b.body->velocity_));
  b.b->SetAngularVelocity(b.body->angularVelocity_ / kRadToDeg);
}

void World2D::PlaceBody(BodyProxy2D& b, bool forStep, float dt) {
  const Transform* transform = b.body->transform();
  // Requests are used up in a step alone; a sync made for a query leaves them waiting. A pending
  // request takes precedence over a transform write made since the last sync.
  if (forStep && (b.movePosition || b.moveRotation)) {
    const b2Vec2 target = b.movePosition ? ToB2(*b.movePosition) : b.b->GetPosition();
    const float angle = b.moveRotation ? *b.moveRotation / kRadToDeg : b.b->GetAngle();
    if (b.b->GetType() == b2_kinematicBody && dt > 0.0F) {
      // A kinematic body sweeps to the target over the step, pushing what it meets.
      b.b->SetLinearVelocity((1.0F / dt) * (target - b.b->GetPosition()));
      // For a sweep, speed is distance over time: 0.5 rad in a 0.02 s step needs 25 rad/s.
      // WriteBack stops the body afterwards.
      b.b->SetAngularVelocity((angle - b.b->GetAngle()) / dt);
    } else {
      // Dynamic and static bodies jump to the target instead, and a dynamic one keeps its
      // velocity.
      b.b->SetTransform(target, angle);
    }
    b.movePosition.reset();
    b.moveRotation.reset();
    b.movedThisStep = true;
  } else if (transform->version() != b.seenVersion) {
    const Pose2D pose = PoseOf(*transform);
    b.b->SetTransform(ToB2(pose.position), pose.angle);
  }
  b.seenVersion = transform->version();
}

void World2D::Sync(bool forStep) {
  ResolveAttachments();
  for (auto& b : bodies_) {
    if (b->needsRebuild || b->b == nullptr) RebuildBody(*b);
  }
  for (auto& c : colliders_) {
    if (c->needsRebuild) {
      RebuildCollider(*c);
    } else if (c->own != nullptr && c->collider->transform()->version() != c->seenVersion) {
      const Pose2D pose = PoseOf(*c->collider->transform());
      c->own->SetTransform(ToB2(pose.position), pose.angle);
      c->seenVersion = c->collider->transform()->version();
    } else {
      // Fixtures on a Rigidbody2D's body move with that body, so the collider's version is just
      // recorded as seen.
      c->seenVersion = c->collider->transform()->version();
    }
  }
  for (auto& b : bodies_) {
    // Mass waits until the collider loop is done, since it is derived from the finished fixtures.
    if (b->massDirty) ApplyMass(*b);
    PlaceBody(*b, forStep, forStep ? Time::fixedDeltaTime() : 0.0F);
  }
}

void World2D::WriteBack() {
  for (auto& bp : bodies_) {
    BodyProxy2D& b = *bp;
    if (b.b == nullptr) continue;
    const bool dynamic = b.b->GetType() == b2_dynamicBody;
    if (dynamic) {
      b.body->velocity_ = FromB2(b.b->GetLinearVelocity());
      b.body->angularVelocity_ = b.b->GetAngularVelocity() * kRadToDeg;
    } else if (b.movedThisStep && b.b->GetType() == b2_kinematicBody) {
      // Ends the sweep set up in PlaceBody; otherwise the body would coast on past its target in
      // the next step.
      b.b->SetLinearVelocity(b2Vec2(0.0F, 0.0F));
      b.b->SetAngularVelocity(0.0F);
    }
    // Kinematic and static bodies follow their transform, so their pose is written back just after
    // a requested move.
    if (!dynamic && !b.movedThisStep) continue;
    b.movedThisStep = false;
    Transform* transform = b.body->transform();
    const Vector3 old = transform->position();
    const b2Vec2 p = b.b->GetPosition();
    // The simulation knows nothing of depth, so z is kept, as are the x and y angles below.
    transform->SetPosition(Vector3{p.x, p.y, old.z});
    if (!b.body->freezeRotation_) {
      const Vector3 euler = transform->eulerAngles();
      transform->SetEulerAngles(Vector3{euler.x, euler.y, b.b->GetAngle() * kRadToDeg});
    }
    // Records the version caused by this very write, here and on the body's own colliders, so the
    // next Sync does not mistake it for a move made elsewhere.
    b.seenVersion = transform->version();
    for (auto& c : colliders_) {
      if (c->body == &b && c->onBody) c->seenVersion = b.seenVersion;
    }
  }
}

void World2D::Step(float dt) {
  Sync(true);
  for (auto& b : bodies_) {
    // Kept from before the solver runs, because a collision changes the velocities and the contact
    // records need those at impact.
    if (b->b != nullptr) b->velocityBefore = FromB2(b->b->GetLinearVelocity());
  }
  world_->Step(dt, 8, 3);
  WriteBack();
  CollectContacts();
}

namespace {

struct FixtureQuery : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    // Returning true tells Box2D to go on with the query.
    return true;
  }
};

// Contact points of two overlapping fixtures as seen from `self`: from the solver's contact when there is one,
// else the closest points of the two shapes.
void ContactPointsOf(b2Fixture* self, b2Fixture* other, std::vector<ContactPoint2D>& out) {
  for (b2ContactEdge* edge = self->GetBody()->GetContactList(); edge != nullptr; edge = edge->next) {
    b2Contact* contact = edge->contact;
    // Box2D decides which fixture is A and which is B, so both orders must be matched; the order
    // then sets the sign of the normal.
    const bool forward = contact->GetFixtureA() == self && contact->GetFixtureB() == other;
    const bool backward = contact->GetFixtureA() == other && contact->GetFixtureB() == self;
    if ((!forward && !backward) || !contact->IsTouching()) continue;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const int count = contact->GetManifold()->pointCount;
    // Box2D's normal points from fixture A to fixture B; ours points towards the receiver.
    const Vector2 normal = FromB2(manifold.normal) * (forward ? -1.0F : 1.0F);
    for (int i = 0; i < count; ++i) out.push_back({FromB2(manifold.points[i]), normal, manifold.separations[i]});
    if (count > 0) return;
  }
  // Reached when the solver has no touching contact for the pair, for instance between a kinematic
  // and a static body, for which Box2D makes none.
  b2DistanceInput input;
  input.proxyA.Set(self->GetShape(), 0);
  input.proxyB.Set(other->GetShape(), 0);
  input.transformA = self->GetBody()->GetTransform();
  input.transformB = other->GetBody()->GetTransform();
  input.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput result;
  b2Distance(&result, &cache, &input);
  const Vector2 a = FromB2(result.pointA);
  const Vector2 b = FromB2(result.pointB);
  const Vector2 normal = result.distance > b2_epsilon ? (a - b).normalized() : Vector2{};
  // Radii were left out of the distance, so they are taken off here. Two circles of radius 0.5
  // with centres 0.8 apart give a separation of -0.2, which is an overlap.
  out.push_back({(a + b) * 0.5F, normal, result.distance - input.proxyA.m_radius - input.proxyB.m_radius});
}

}  // namespace

namespace {
// Pairs need a moving side: a dynamic or kinematic body (a static Rigidbody2D is as still as no body).
bool Moves(const ColliderProxy2D& c) {
  return c.body != nullptr && c.body->body->bodyType() != RigidbodyType2D::Static;
}
}  // namespace

// Searches for overlaps itself instead of relying on Box2D's contacts, which exist just for pairs
// with a dynamic body. It runs after WriteBack, on the poses the step ended with.
void World2D::CollectContacts() {
  found_.clear();
  FixtureQuery query;
  for (auto& ap : colliders_) {
    ColliderProxy2D& a = *ap;
    if (!Moves(a)) continue;  // still colliders are found from the other side
    for (b2Fixture* fa : a.fixtures) {
      query.found.clear();
      // The box query is a coarse first pass; b2TestOverlap below checks the actual shapes.
      world_->QueryAABB(&query, fa->GetAABB(0));
      for (b2Fixture* fb : query.found) {
        ColliderProxy2D* b = ProxyOf(fb);
        if (b == nullptr || b == &a || b->body == a.body) continue;
        if (Moves(*b) && b->serial < a.serial) continue;  // found from b's side
        if (Settings().matrix2D.Ignored(a.layer, b->layer)) continue;
        if (!b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                           fb->GetBody()->GetTransform())) {
          continue;
        }
        // When both move, a already has the lower serial, so this swap occurs just for a still
        // collider registered earlier. The lower serial thus comes first in each record.
        const bool swap = b->serial < a.serial;
        ColliderProxy2D& first = swap ? *b : a;
        ColliderProxy2D& second = swap ? a : *b;
        PairContact2D record;
        record.sa = first.serial;
        record.sb = second.serial;
        record.a = Ref<Collider2D>(first.collider);
        record.b = Ref<Collider2D>(second.collider);
        record.rawA = first.collider;
        record.rawB = second.collider;
        record.trigger = first.collider->isTrigger() || second.collider->isTrigger();
        record.velocityA = first.body != nullptr ? first.body->velocityBefore : Vector2{};
        record.velocityB = second.body != nullptr ? second.body->velocityBefore : Vector2{};
        // Passing the first collider's fixture as self makes the normals point towards it.
        // Triggers get no points.
        if (!record.trigger) ContactPointsOf(swap ? fb : fa, swap ? fa : fb, record.points);
        found_.push_back(std::move(record));
      }
    }
  }
  // Colliders with several fixtures can yield several records for one pair, so these are merged
  // before the tracker sees them.
  SortAndMergePairs(found_);
  tracker_.Update(found_, PendingContacts2D());
}

}  // namespace Engine::Detail
