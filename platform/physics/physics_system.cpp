// The physics facility's hooks in the frame loop and the lifetime of both worlds.
#include "platform/physics/internal/physics_system.h"

#include <memory>

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/physics/internal/contacts.h"
#include "platform/physics/internal/world2d.h"
#include "platform/physics/internal/world3d.h"

namespace Engine::Detail {
namespace {

// Holds the state both physics worlds share and ties their lifetime to the number of users. The
// first Retain hooks stepping and contact dispatch into the frame loop; the last Release unhooks
// them, destroys the worlds and drops undelivered contacts. Each world is built on its first
// Instance call, so a dimension nobody asked for is never stepped. The serial counter survives a
// Release, so numbers are not reused in the next run.
struct SystemState {
  int users = 0;
  std::uint64_t nextSerial = 1;
  FrameLoop::HookToken stepHook = 0;
  FrameLoop::HookToken dispatchHook = 0;
  std::unique_ptr<World3D> world3D;
  std::unique_ptr<World2D> world2D;
};

SystemState& State() {
  static SystemState state;
  return state;
}

void StepWorlds() {
  const float dt = Time::fixedDeltaTime();
  SystemState& s = State();
  if (s.world3D) s.world3D->Step(dt);
  if (s.world2D) s.world2D->Step(dt);
}

}  // namespace

void PhysicsSystem::Retain() {
  SystemState& s = State();
  if (s.users++ > 0) return;
  s.stepHook = FrameLoop::AddHook(FramePhase::PhysicsStep, &StepWorlds);
  s.dispatchHook = FrameLoop::AddHook(FramePhase::ContactDispatch, &DispatchPendingContacts);
}

void PhysicsSystem::Release() {
  SystemState& s = State();
  // The first test stops a surplus Release from taking the count below zero, which would make a
  // later Retain miss the 0 to 1 change that adds the hooks.
  if (s.users <= 0 || --s.users > 0) return;
  // The last physics component left (or the engine was reset): start the next run from nothing.
  FrameLoop::RemoveHook(s.stepHook);
  FrameLoop::RemoveHook(s.dispatchHook);
  s.stepHook = s.dispatchHook = 0;
  s.world3D.reset();
  s.world2D.reset();
  PendingContacts3D().clear();
  PendingContacts2D().clear();
}

std::uint64_t PhysicsSystem::NextSerial() { return State().nextSerial++; }

World3D& PhysicsSystem::World3DInstance() {
  SystemState& s = State();
  if (!s.world3D) s.world3D = std::make_unique<World3D>();
  return *s.world3D;
}

World2D& PhysicsSystem::World2DInstance() {
  SystemState& s = State();
  if (!s.world2D) s.world2D = std::make_unique<World2D>();
  return *s.world2D;
}

// Returns null instead of building a world, so a caller can look without creating one.
World3D* PhysicsSystem::World3DIfAny() { return State().world3D.get(); }
World2D* PhysicsSystem::World2DIfAny() { return State().world2D.get(); }

}  // namespace Engine::Detail
