// One fixed step of a level-sized 3D world (40 static colliders, 5 dynamic and 5 kinematic bodies, 5 triggers,
// 4 ray casts), through the engine's components and, beside it, the same world built with direct Bullet calls.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/physics/collider.h"
#include "platform/physics/internal/contacts.h"
#include "platform/physics/internal/physics_system.h"
#include "platform/physics/internal/world3d.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace Engine;

// Both benchmarks build their scene from the same position functions, so their times differ by
// what the engine layer adds to Bullet. Setup stays outside the timed loop. Each iteration then
// moves the kinematic boxes, advances the world by exactly one kDt, goes through the resulting
// contacts and casts four rays. A change to the scene or to the per-step work in one benchmark has
// to be mirrored in the other, or the comparison loses its meaning.
constexpr float kDt = 1.0F / 64.0F;

// The level: static boxes in a grid of ledges, dynamic boxes dropped above them, kinematic boxes sweeping left
// and right, trigger boxes where the dynamic ones land.
Vector3 StaticPosition(int i) { return {-10.0F + static_cast<float>(i % 10) * 2.2F, -4.0F + static_cast<float>(i / 10) * 2.5F, 0}; }
Vector3 DynamicPosition(int i) { return {-8.0F + static_cast<float>(i) * 4.0F, 7.0F, 0}; }
Vector3 KinematicPosition(int i, int step) {
  // A triangle wave with a period of 128 steps: step 63 gives 63, step 64 gives 64, step 65 gives
  // 63 again and step 128 is back at 0. Scaled by 0.05, the box travels 3.2 units out and back
  // without a jump.
  const float sweep = static_cast<float>((step % 128) < 64 ? (step % 64) : 64 - (step % 64)) * 0.05F;
  // Even boxes run at y = -2.75 and odd ones at 2.25, midway between ledge rows, so they sweep
  // past the ledges without touching them.
  return {-9.0F + static_cast<float>(i) * 4.0F + sweep, -2.75F + static_cast<float>(i % 2) * 5.0F, 0};
}
// Shares its x with DynamicPosition. The top ledges end at y = 3.75, where these 1.5-high boxes
// begin, so a body dropped from 7 falls into its trigger and comes to rest inside it.
Vector3 TriggerPosition(int i) { return {-8.0F + static_cast<float>(i) * 4.0F, 4.5F, 0}; }
const Vector3 kStaticSize{2.0F, 0.5F, 2.0F};
const Vector3 kBodySize{0.8F, 0.8F, 0.8F};

// Gives every box handlers for contact events, with empty bodies so that they add no game work of
// their own.
struct Noop : MonoBehaviour {
  void OnCollisionEnter(Collision&) override {}
  void OnTriggerEnter(Collider&) override {}
};

void BM_EngineStep(benchmark::State& state) {
  // The driver is never stepped: the loop below calls the physics world directly, which keeps the
  // rest of the frame out of the measurement.
  HeadlessDriver driver;
  Time::SetFixedDeltaTime(kDt);
  auto box = [](Vector3 position, Vector3 size, bool trigger) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(position);
    auto* collider = go->AddComponent<BoxCollider>();
    collider->SetSize(size);
    collider->SetIsTrigger(trigger);
    go->AddComponent<Noop>();
    return go;
  };
  for (int i = 0; i < 40; ++i) box(StaticPosition(i), kStaticSize, false);
  for (int i = 0; i < 5; ++i) {
    auto* rb = box(DynamicPosition(i), kBodySize, false)->AddComponent<Rigidbody>();
    // Keeps the bodies in the z = 0 plane, turning only about z, so they cannot tip off the ledges
    // sideways.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationY);
  }
  std::vector<Transform*> kinematic;
  for (int i = 0; i < 5; ++i) {
    GameObject* go = box(KinematicPosition(i, 0), kBodySize, false);
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    kinematic.push_back(go->transform());
  }
  for (int i = 0; i < 5; ++i) box(TriggerPosition(i), {1.5F, 1.5F, 1.5F}, true);
  Detail::World3D& world = Detail::PhysicsSystem::World3DInstance();
  int step = 0;
  for (auto _ : state) {
    ++step;
    for (int i = 0; i < 5; ++i) kinematic[static_cast<std::size_t>(i)]->SetPosition(KinematicPosition(i, step));
    world.Step(kDt);
    // Runs after the step so that the contacts it found are delivered within the same timed
    // iteration.
    Detail::DispatchPendingContacts();
    RaycastHit hit;
    for (int r = 0; r < 4; ++r) {
      // The rays run at y = -3, -0.5, 2 and 4.5, all between or above the ledge rows. The first
      // and third are at the height of the kinematic boxes.
      benchmark::DoNotOptimize(Physics::Raycast({-11.0F, -3.0F + static_cast<float>(r) * 2.5F, 0}, {1, 0, 0}, hit));
    }
  }
}
BENCHMARK(BM_EngineStep);

void BM_DirectBulletStep(benchmark::State& state) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -9.81F, 0));
  // Bullet takes half extents, so these three shapes are half of kStaticSize, kBodySize and the
  // 1.5 trigger box.
  btBoxShape staticShape(btVector3(1.0F, 0.25F, 1.0F));
  btBoxShape bodyShape(btVector3(0.4F, 0.4F, 0.4F));
  btBoxShape triggerShape(btVector3(0.75F, 0.75F, 0.75F));
  auto at = [](Vector3 p) { return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)); };
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> kinematic;
  for (int i = 0; i < 40; ++i) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&staticShape);
    o->setWorldTransform(at(StaticPosition(i)));
    // Masking out the static group keeps neighbouring ledges from forming pairs with each other.
    world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    objects.push_back(std::move(o));
  }
  for (int i = 0; i < 5; ++i) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&triggerShape);
    // Without contact response the overlap is still detected, but bodies pass through, as with a
    // trigger collider.
    o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
    o->setWorldTransform(at(TriggerPosition(i)));
    world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    objects.push_back(std::move(o));
  }
  for (int i = 0; i < 10; ++i) {
    const bool isKinematic = i >= 5;
    motions.push_back(std::make_unique<btDefaultMotionState>(at(isKinematic ? KinematicPosition(i - 5, 0) : DynamicPosition(i))));
    btVector3 inertia(0, 0, 0);
    if (!isKinematic) bodyShape.calculateLocalInertia(1.0F, inertia);
    // Zero mass means that forces and collisions never move the kinematic boxes; the dynamic ones
    // weigh 1.
    btRigidBody::btRigidBodyConstructionInfo info(isKinematic ? 0.0F : 1.0F, motions.back().get(), &bodyShape, inertia);
    auto body = std::make_unique<btRigidBody>(info);
    if (isKinematic) {
      // Has to be set before addRigidBody, which picks the collision group and mask from these
      // flags.
      body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      kinematic.push_back(body.get());
    } else {
      // The counterpart of the frozen z position and x and y rotations in BM_EngineStep.
      body->setLinearFactor(btVector3(1, 1, 0));
      body->setAngularFactor(btVector3(0, 0, 1));
    }
    world.addRigidBody(body.get());
    // Bodies at rest would otherwise fall asleep, and later iterations would measure a cheaper
    // step.
    body->forceActivationState(DISABLE_DEACTIVATION);
    bodies.push_back(std::move(body));
  }
  int step = 0;
  for (auto _ : state) {
    ++step;
    for (int i = 0; i < 5; ++i) {
      // Bullet reads a kinematic body's pose from its motion state during the step, so the new
      // pose must be written before stepSimulation.
      kinematic[static_cast<std::size_t>(i)]->getMotionState()->setWorldTransform(at(KinematicPosition(i, step)));
    }
    // With zero substeps Bullet takes the passed time as one variable step, so each iteration
    // simulates once and interpolates nothing.
    world.stepSimulation(kDt, 0, kDt);
    int touching = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        // Manifolds can also hold points that are still slightly apart, so a pair counts as
        // touching only from a distance of 0.01 down, and once however many points it has.
        if (manifold->getContactPoint(p).getDistance() <= 0.01F) {
          ++touching;
          break;
        }
      }
    }
    benchmark::DoNotOptimize(touching);
    for (int r = 0; r < 4; ++r) {
      const btVector3 from(-11.0F, -3.0F + static_cast<float>(r) * 2.5F, 0);
      // Bullet casts between two points, so the ray gets a far end instead of a direction.
      const btVector3 to = from + btVector3(100000.0F, 0, 0);
      btCollisionWorld::ClosestRayResultCallback callback(from, to);
      world.rayTest(from, to, callback);
      benchmark::DoNotOptimize(callback.hasHit());
    }
  }
  // The bodies and objects are declared after the world and so destroyed before it; they must be
  // taken out first, or the world would be left with dangling pointers.
  for (auto& b : bodies) world.removeRigidBody(b.get());
  for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_DirectBulletStep);

}  // namespace

BENCHMARK_MAIN();
