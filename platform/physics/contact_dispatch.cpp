// Delivery of contact and trigger events to the behaviours on each collider's object, after the step.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/internal/contacts.h"

namespace Engine::Detail {

std::vector<ContactEvent3D>& PendingContacts3D() {
  static std::vector<ContactEvent3D> events;
  return events;
}

std::vector<ContactEvent2D>& PendingContacts2D() {
  static std::vector<ContactEvent2D> events;
  return events;
}

std::vector<std::vector<ContactPoint>>& SparePoints3D() {
  static std::vector<std::vector<ContactPoint>> spare;
  return spare;
}

namespace {

struct DispatchState {
  int depth = 0;
  std::vector<const void*> freed;  // colliders freed while a dispatch runs
};

DispatchState& Dispatch() {
  static DispatchState state;
  return state;
}

bool Freed(const void* collider) {
  const auto& freed = Dispatch().freed;
  return std::find(freed.begin(), freed.end(), collider) != freed.end();
}

// Handle lists per dispatch depth, reused from event to event (a callback may start a nested dispatch).
std::vector<Ref<MonoBehaviour>>& BehaviourBuffer(std::size_t depth) {
  static std::vector<std::unique_ptr<std::vector<Ref<MonoBehaviour>>>> buffers;
  while (buffers.size() <= depth) buffers.push_back(std::make_unique<std::vector<Ref<MonoBehaviour>>>());
  return *buffers[depth];
}

ContactMessage MessageOf(ContactPhase phase, ContactMessage enter) {
  return static_cast<ContactMessage>(static_cast<int>(enter) + static_cast<int>(phase));
}

// Calls `call(behaviour, other)` on every live, active and enabled behaviour of the receiver's object that takes
// the message, while the receiver itself stays alive, active and enabled. The behaviours are taken as handles up
// front, so a callback may add, remove or destroy components and objects. `prepare` runs once before the first
// call, so an event nobody takes builds nothing. The other side may be destroyed earlier in the dispatch (its
// memory lives to the end of the frame); one freed outright is not handed out.
template <class ColliderT, class Prepare, class Call>
void Deliver(const Ref<ColliderT>& receiverRef, ColliderT* other, ContactMessage message, Prepare&& prepare,
             Call&& call) {
  ColliderT* receiver = receiverRef.Get();
  if (receiver == nullptr || other == nullptr || Freed(other) || !receiver->isActiveAndEnabled()) return;
  std::vector<Ref<MonoBehaviour>>& behaviours = BehaviourBuffer(static_cast<std::size_t>(Dispatch().depth));
  behaviours.clear();
  for (Component* component : receiver->gameObject()->AllComponents()) {
    MonoBehaviour* behaviour = component->AsMonoBehaviour();
    if (behaviour != nullptr && behaviour->Receives(message) && Object::IsAlive(behaviour)) {
      behaviours.emplace_back(behaviour);
    }
  }
  if (behaviours.empty()) return;
  prepare();
  for (const auto& handle : behaviours) {
    ColliderT* self = receiverRef.Get();
    if (self == nullptr || Freed(other) || !self->isActiveAndEnabled()) return;
    MonoBehaviour* behaviour = handle.Get();
    if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) continue;
    FrameLoop::Guard([&] { call(*behaviour, *other); });
  }
}

template <class Points>
Points Flip(const Points& points) {
  Points flipped = points;
  for (auto& p : flipped) p.normal = p.normal * -1.0F;
  return flipped;
}

// The collision handed to the behaviours, one per dispatch depth, so its contact list keeps its storage.
Collision& CollisionBuffer(std::size_t depth) {
  static std::vector<std::unique_ptr<Collision>> buffers;
  while (buffers.size() <= depth) buffers.push_back(std::make_unique<Collision>());
  return *buffers[depth];
}

void Deliver3D(const ContactEvent3D& event, bool sideA) {
  const PairContact3D& r = event.record;
  const Ref<Collider>& self = sideA ? r.a : r.b;
  Collider* other = sideA ? r.rawB : r.rawA;
  if (r.trigger) {
    Deliver(self, other, MessageOf(event.phase, ContactMessage::TriggerEnter), [] {},
            [&](MonoBehaviour& b, Collider& o) {
              switch (event.phase) {
                case ContactPhase::Enter: b.OnTriggerEnter(o); break;
                case ContactPhase::Stay: b.OnTriggerStay(o); break;
                case ContactPhase::Exit: b.OnTriggerExit(o); break;
              }
            });
    return;
  }
  Collision& collision = CollisionBuffer(static_cast<std::size_t>(Dispatch().depth));
  auto prepare = [&] {
    collision.other_ = other;
    collision.relativeVelocity_ = sideA ? r.velocityB - r.velocityA : r.velocityA - r.velocityB;
    collision.contacts_.assign(r.points.begin(), r.points.end());
    for (auto& p : collision.contacts_) {
      if (!sideA) p.normal = p.normal * -1.0F;
      p.thisCollider = sideA ? r.rawA : r.rawB;
      p.otherCollider = other;
    }
  };
  Deliver(self, other, MessageOf(event.phase, ContactMessage::CollisionEnter), prepare,
          [&](MonoBehaviour& b, Collider&) {
            switch (event.phase) {
              case ContactPhase::Enter: b.OnCollisionEnter(collision); break;
              case ContactPhase::Stay: b.OnCollisionStay(collision); break;
              case ContactPhase::Exit: b.OnCollisionExit(collision); break;
            }
          });
}

void Deliver2D(const ContactEvent2D& event, bool sideA) {
  const PairContact2D& r = event.record;
  const Ref<Collider2D>& self = sideA ? r.a : r.b;
  Collider2D* other = sideA ? r.rawB : r.rawA;
  if (r.trigger) {
    Deliver(self, other, MessageOf(event.phase, ContactMessage::TriggerEnter2D), [] {},
            [&](MonoBehaviour& b, Collider2D& o) {
              switch (event.phase) {
                case ContactPhase::Enter: b.OnTriggerEnter2D(o); break;
                case ContactPhase::Stay: b.OnTriggerStay2D(o); break;
                case ContactPhase::Exit: b.OnTriggerExit2D(o); break;
              }
            });
    return;
  }
  Collision2D collision;
  auto prepare = [&] {
    collision.other_ = other;
    collision.self_ = sideA ? r.rawA : r.rawB;
    collision.relativeVelocity_ = sideA ? r.velocityB - r.velocityA : r.velocityA - r.velocityB;
    collision.contacts_ = sideA ? r.points : Flip(r.points);
  };
  Deliver(self, other, MessageOf(event.phase, ContactMessage::CollisionEnter2D), prepare,
          [&](MonoBehaviour& b, Collider2D&) {
            switch (event.phase) {
              case ContactPhase::Enter: b.OnCollisionEnter2D(collision); break;
              case ContactPhase::Stay: b.OnCollisionStay2D(collision); break;
              case ContactPhase::Exit: b.OnCollisionExit2D(collision); break;
            }
          });
}

}  // namespace

void DispatchPendingContacts() {
  // Taken out first: a callback may end the last physics component, which frees the worlds and these lists.
  DispatchState& state = Dispatch();
  // The outermost dispatch reuses its buffers from step to step.
  static std::vector<ContactEvent3D> reused3D;
  static std::vector<ContactEvent2D> reused2D;
  std::vector<ContactEvent3D> local3D;
  std::vector<ContactEvent2D> local2D;
  std::vector<ContactEvent3D>& events3D = state.depth == 0 ? reused3D : local3D;
  std::vector<ContactEvent2D>& events2D = state.depth == 0 ? reused2D : local2D;
  events3D.clear();
  events2D.clear();
  events3D.swap(PendingContacts3D());
  events2D.swap(PendingContacts2D());
  ++state.depth;
  for (const auto& event : events3D) {
    Deliver3D(event, true);
    Deliver3D(event, false);
  }
  for (const auto& event : events2D) {
    Deliver2D(event, true);
    Deliver2D(event, false);
  }
  if (--state.depth == 0) state.freed.clear();
  // Bounded, so one crowded step does not hold on to its memory for good.
  constexpr std::size_t kMaxSparePointLists = 256;
  auto& spare = SparePoints3D();
  for (auto& event : events3D) {
    if (event.record.points.capacity() == 0 || spare.size() >= kMaxSparePointLists) continue;
    event.record.points.clear();
    spare.push_back(std::move(event.record.points));
  }
  events3D.clear();
  events2D.clear();
}

void NoteColliderFreed(const void* collider) {
  if (Dispatch().depth > 0) Dispatch().freed.push_back(collider);
}

}  // namespace Engine::Detail
