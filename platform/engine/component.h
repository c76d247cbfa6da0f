// Components: Component (attached to one GameObject), Behaviour (can be enabled), MonoBehaviour (game code with
// the engine's calls as virtuals). The frame loop calls a behaviour only in the update slots it overrides.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace Engine {

class Component : public Object {
public:
  GameObject* gameObject() const noexcept { return gameObject_; }
  Transform* transform() const noexcept;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  template <class T> T* GetComponent() const;
  template <class T> bool TryGetComponent(T*& component) const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // True when the component takes part in the loop: Behaviours answer their enabled flag, others always.
  virtual bool IsEnabledSelf() const noexcept { return true; }

  // Engine calls every component receives. Awake runs inside AddComponent; OnEnable/OnDisable follow the object's
  // active state and the enabled flag; OnDestroy runs at the flush after OnDisable.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // The component as a behaviour of game code, or nullptr (one virtual call instead of a cast through the
  // class hierarchy, for dispatchers that meet every component of an object).
  virtual MonoBehaviour* AsMonoBehaviour() noexcept { return nullptr; }

private:
  friend struct ObjectAccess;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool enabledInLoop_ = false;  // OnEnable delivered and not yet balanced by OnDisable
};

class Behaviour : public Component {
public:
  bool enabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const noexcept;
  bool IsEnabledSelf() const noexcept override { return enabled_; }

private:
  bool enabled_ = true;
};

// Update slots a behaviour can take part in.
enum class UpdateSlot : std::uint8_t { Update = 0, FixedUpdate = 1, LateUpdate = 2 };
constexpr int kUpdateSlotCount = 3;

// Contact calls a behaviour can receive from the physics facility.
enum class ContactMessage : std::uint8_t {
  CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit,
  CollisionEnter2D, CollisionStay2D, CollisionExit2D, TriggerEnter2D, TriggerStay2D, TriggerExit2D,
};

class MonoBehaviour : public Behaviour {
public:
  MonoBehaviour();
  ~MonoBehaviour() override;

  // Runs once, at the frame's start step after the behaviour first is active and enabled.
  virtual void Start() {}
  // The slot calls. A behaviour that does not override one is dropped from that slot after the empty base body
  // runs once, so idle behaviours cost nothing. (An override must not call these base bodies.)
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();

  virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

  // Contacts, called by the physics facility after each step. Like the slot calls, a base body that is reached
  // marks the message as not overridden, and the facility stops calling it (an override must not call it).
  virtual void OnCollisionEnter(Collision& collision);
  virtual void OnCollisionStay(Collision& collision);
  virtual void OnCollisionExit(Collision& collision);
  virtual void OnTriggerEnter(Collider& other);
  virtual void OnTriggerStay(Collider& other);
  virtual void OnTriggerExit(Collider& other);
  virtual void OnCollisionEnter2D(Collision2D& collision);
  virtual void OnCollisionStay2D(Collision2D& collision);
  virtual void OnCollisionExit2D(Collision2D& collision);
  virtual void OnTriggerEnter2D(Collider2D& other);
  virtual void OnTriggerStay2D(Collider2D& other);
  virtual void OnTriggerExit2D(Collider2D& other);

  // False once the behaviour was found not to override the message.
  bool Receives(ContactMessage message) const noexcept {
    return (ignoredContacts_ & (1U << static_cast<unsigned>(message))) == 0;
  }

  MonoBehaviour* AsMonoBehaviour() noexcept override { return this; }

  bool HasStarted() const noexcept { return started_; }

private:
  friend struct ObjectAccess;
  friend class FrameLoop;
  bool started_ = false;
  bool startQueued_ = false;
  std::uint8_t unsubscribed_ = 0;  // bit per UpdateSlot the behaviour does not override
  std::uint16_t ignoredContacts_ = 0;  // bit per ContactMessage the behaviour does not override
  void IgnoreContact(ContactMessage message) noexcept {
    ignoredContacts_ = static_cast<std::uint16_t>(ignoredContacts_ | (1U << static_cast<unsigned>(message)));
  }
  // Index in each slot list and (last entry) in the enable-order list; -1 when absent.
  std::int32_t listPosition_[kUpdateSlotCount + 1] = {-1, -1, -1, -1};
};

}  // namespace Engine
