// GameObject: a named node of a scene with a tag, a layer, an active flag, a Transform and components.
// The engine owns every GameObject; code keeps Ref<GameObject> handles across frames.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"

namespace Engine {

class GameObject final : public Object {
public:
  // A new active object at the root of the active scene (or under parent), with a plain Transform.
  static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
  ~GameObject() override;

  Transform* transform() const noexcept { return transform_; }
  Scene scene() const noexcept;

  const std::string& tag() const noexcept { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const noexcept { return tag_ == tag; }

  int layer() const noexcept { return layer_; }
  // Raises System::ArgumentOutOfRangeException outside 0..31.
  void SetLayer(int layer);

  bool activeSelf() const noexcept { return activeSelf_; }
  bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
  // Enables (or disables) the components of this object and its active descendants at once, parents first.
  void SetActive(bool value);

  // Adds a T: Awake runs inside the call, then OnEnable when the object is active and T enabled. Adding a
  // Transform subclass replaces the object's Transform (tree and local values kept).
  template <class T, class... Args>
    requires std::is_base_of_v<Component, T>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T> T* GetComponent() const {
    for (Component* component : components_) {
      if (!Object::IsAlive(component)) continue;
      if (auto* match = dynamic_cast<T*>(component)) return match;
    }
    return nullptr;
  }
  template <class T> bool TryGetComponent(T*& component) const {
    component = GetComponent<T>();
    return component != nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    GetComponents(found);
    return found;
  }
  template <class T> void GetComponents(std::vector<T*>& into) const {
    ForEachComponent<T>([&](T* match) { into.push_back(match); });
  }
  // Calls fn with each live component of type T in add order, collecting nothing (per-frame walks).
  template <class T, class Fn> void ForEachComponent(Fn&& fn) const {
    for (Component* component : components_) {
      if (!Object::IsAlive(component)) continue;
      if (auto* match = dynamic_cast<T*>(component)) fn(match);
    }
  }
  // This object first, then its parents; inactive objects are skipped unless includeInactive.
  template <class T> T* GetComponentInParent(bool includeInactive = false) const {
    for (Transform* at = transform_; at != nullptr; at = at->parent()) {
      GameObject* object = at->gameObject();
      if (!includeInactive && !object->activeInHierarchy()) continue;
      if (T* match = object->GetComponent<T>()) return match;
    }
    return nullptr;
  }
  // This object and its descendants depth first, in sibling order.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* match = GetComponent<T>()) return match;
    for (Transform* child : transform_->children()) {
      if (T* match = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return match;
    }
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    GetComponentsInChildren(includeInactive, found);
    return found;
  }
  template <class T> void GetComponentsInChildren(bool includeInactive, std::vector<T*>& into) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(into);
    for (Transform* child : transform_->children()) {
      child->gameObject()->GetComponentsInChildren(includeInactive, into);
    }
  }

  // Every component in add order (Transform first), destroyed ones included until the flush.
  const std::vector<Component*>& AllComponents() const noexcept { return components_; }

private:
  friend struct ObjectAccess;
  explicit GameObject(std::string name);

  std::vector<Component*> components_;  // owned; freed at the flush or in the destructor
  Transform* transform_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int sceneHandle_ = 0;
};

// While a CreationBatch is open, AddComponent defers Awake/OnEnable; closing the outermost batch runs them for
// every component added in it, in add order. Template instantiation uses it so fields and references are set
// before any engine call sees the copy.
class CreationBatch {
public:
  CreationBatch();
  ~CreationBatch();
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> bool Component::TryGetComponent(T*& component) const {
  return gameObject_->TryGetComponent(component);
}
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Engine
