// Component, Behaviour and MonoBehaviour: the enabled flag and the self-unsubscribing slot bodies.
#include "platform/engine/component.h"

#include "platform/engine/internal/world.h"

namespace Engine {

Transform* Component::transform() const noexcept { return gameObject_ != nullptr ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
  if (gameObject_ == nullptr) Detail::ThrowMissingReference("component without an object");
  return gameObject_->tag();
}

bool Component::CompareTag(const std::string& tag) const { return gameObject_ != nullptr && gameObject_->CompareTag(tag); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Detail::SyncComponentState(*this);
}

bool Behaviour::isActiveAndEnabled() const noexcept {
  return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

MonoBehaviour::MonoBehaviour() = default;

MonoBehaviour::~MonoBehaviour() { Detail::ForgetBehaviour(*this); }

// Reaching a base body means the behaviour does not override the slot: it leaves that slot for good.
void MonoBehaviour::Update() { Detail::Unsubscribe(*this, UpdateSlot::Update); }
void MonoBehaviour::FixedUpdate() { Detail::Unsubscribe(*this, UpdateSlot::FixedUpdate); }
void MonoBehaviour::LateUpdate() { Detail::Unsubscribe(*this, UpdateSlot::LateUpdate); }

// Reaching a base contact body means the behaviour does not take that message: the physics facility skips it.
void MonoBehaviour::OnCollisionEnter(Collision&) { IgnoreContact(ContactMessage::CollisionEnter); }
void MonoBehaviour::OnCollisionStay(Collision&) { IgnoreContact(ContactMessage::CollisionStay); }
void MonoBehaviour::OnCollisionExit(Collision&) { IgnoreContact(ContactMessage::CollisionExit); }
void MonoBehaviour::OnTriggerEnter(Collider&) { IgnoreContact(ContactMessage::TriggerEnter); }
void MonoBehaviour::OnTriggerStay(Collider&) { IgnoreContact(ContactMessage::TriggerStay); }
void MonoBehaviour::OnTriggerExit(Collider&) { IgnoreContact(ContactMessage::TriggerExit); }
void MonoBehaviour::OnCollisionEnter2D(Collision2D&) { IgnoreContact(ContactMessage::CollisionEnter2D); }
void MonoBehaviour::OnCollisionStay2D(Collision2D&) { IgnoreContact(ContactMessage::CollisionStay2D); }
void MonoBehaviour::OnCollisionExit2D(Collision2D&) { IgnoreContact(ContactMessage::CollisionExit2D); }
void MonoBehaviour::OnTriggerEnter2D(Collider2D&) { IgnoreContact(ContactMessage::TriggerEnter2D); }
void MonoBehaviour::OnTriggerStay2D(Collider2D&) { IgnoreContact(ContactMessage::TriggerStay2D); }
void MonoBehaviour::OnTriggerExit2D(Collider2D&) { IgnoreContact(ContactMessage::TriggerExit2D); }

}  // namespace Engine
