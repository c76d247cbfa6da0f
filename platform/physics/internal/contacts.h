// The contact records both worlds produce after a step, and their delivery to the behaviours on each collider's
// object (ContactDispatch phase).
#pragma once

#include <vector>

#include "platform/engine/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/physics/internal/pair_tracker.h"
#include "platform/physics/physics2d_types.h"
#include "platform/physics/physics_types.h"

namespace Engine::Detail {

struct PairContact3D {
  std::uint64_t sa = 0;
  std::uint64_t sb = 0;
  Ref<Collider> a;
  Ref<Collider> b;
  Collider* rawA = nullptr;  // for the other side's view when one side is destroyed during the dispatch
  Collider* rawB = nullptr;
  bool trigger = false;
  std::vector<ContactPoint> points;  // as seen from a (normals towards a)
  Vector3 velocityA{};
  Vector3 velocityB{};
};

struct PairContact2D {
  std::uint64_t sa = 0;
  std::uint64_t sb = 0;
  Ref<Collider2D> a;
  Ref<Collider2D> b;
  Collider2D* rawA = nullptr;
  Collider2D* rawB = nullptr;
  bool trigger = false;
  std::vector<ContactPoint2D> points;  // as seen from a
  Vector2 velocityA{};
  Vector2 velocityB{};
};

using ContactEvent3D = ContactEvent<PairContact3D>;
using ContactEvent2D = ContactEvent<PairContact2D>;

// Events of the last step, waiting for the dispatch phase.
std::vector<ContactEvent3D>& PendingContacts3D();
std::vector<ContactEvent2D>& PendingContacts2D();

// Point lists of delivered 3D events, kept so the next step's records reuse their storage.
std::vector<std::vector<ContactPoint>>& SparePoints3D();

// Colliders call this when they are freed, so a dispatch in progress stops handing them out.
void NoteColliderFreed(const void* collider);

// Delivers the pending events and empties the lists. Safe against callbacks that deactivate, destroy, re-parent
// or change bodies and colliders: each call first checks that its receiver lives and is still active and
// enabled, and that the other collider's memory is still there (it may be destroyed, not yet freed).
void DispatchPendingContacts();

}  // namespace Engine::Detail
