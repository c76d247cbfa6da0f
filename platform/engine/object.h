// The base of every engine object (objects, components, assets): name, instance id, hide flags, liveness,
// and the engine-wide operations Destroy, DestroyImmediate, DontDestroyOnLoad, Instantiate and the searches.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/fwd.h"
#include "platform/engine/ref.h"

namespace Engine {

enum class HideFlags : std::uint32_t {
  None = 0,
  HideInHierarchy = 1,
  HideInInspector = 2,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
  DontSave = 52,
  HideAndDontSave = 61,
};

class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const noexcept { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const noexcept { return instanceId_; }
  HideFlags hideFlags() const noexcept { return hideFlags_; }
  void SetHideFlags(HideFlags flags) noexcept { hideFlags_ = flags; }

  // False from the moment Destroy is called; the memory stays valid until the end-of-frame flush.
  bool IsDestroyed() const noexcept { return destroyed_; }

  // "Null or destroyed" test for raw pointers.
  static bool IsAlive(const Object* object) noexcept { return object != nullptr && !object->destroyed_; }

  // Marks the object destroyed now (every Ref reads null at once); disable/destroy calls and freeing happen at the
  // end of the frame. A GameObject takes its components and children with it; a component leaves its object.
  // With a delay (scaled seconds), the mark is set when the delay has passed. A second call is harmless.
  static void Destroy(Object* object, float delay = 0.0f);
  // Runs the disable/destroy calls and frees the object now. Not for use inside engine callbacks of the object
  // itself; prefer Destroy.
  static void DestroyImmediate(Object* object);
  // Moves the object's root to the keep-across-loads scene (a component's object; a child's root).
  static void DontDestroyOnLoad(Object* object);

  // Deep copy of a live object and its children; the copy keeps the original's name.
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                 bool instantiateInWorldSpace = false);
  template <class T>
    requires std::is_base_of_v<Component, T>
  static T* Instantiate(const T& original, Transform* parent = nullptr, bool instantiateInWorldSpace = false);

  // The first active-and-enabled component of type T over the loaded scenes (then the keep-across-loads scene),
  // in hierarchy order; nullptr when none.
  template <class T> static T* FindObjectOfType(bool includeInactive = false);
  template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
  // Subclasses that own their memory elsewhere (assets) are freed by their owner; the engine frees GameObjects and
  // components. Called at the flush after the destroy calls.
  virtual void ReleaseAfterDestroy() {}

private:
  friend struct ObjectAccess;
  std::string name_;
  int instanceId_ = 0;
  HideFlags hideFlags_ = HideFlags::None;
  bool destroyed_ = false;
  bool destroyFlushed_ = false;
  std::uint32_t slotIndex_ = 0;
  std::uint32_t slotGeneration_ = 0;
};

// Non-template parts of the searches: every component of the loaded scenes in hierarchy order.
namespace Detail {
void ForEachSceneComponent(bool includeInactive, bool (*visit)(Component*, void*), void* context);
bool IsActiveAndEnabledComponent(const Component* component) noexcept;
GameObject* InstantiateComponentOwner(const Component& original, Transform* parent, bool worldSpace,
                                      Component** copyOfOriginal);
}  // namespace Detail


template <class T>
  requires std::is_base_of_v<Component, T>
T* Object::Instantiate(const T& original, Transform* parent, bool instantiateInWorldSpace) {
  Component* copy = nullptr;
  Detail::InstantiateComponentOwner(original, parent, instantiateInWorldSpace, &copy);
  return static_cast<T*>(copy);
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  struct Context { T* found = nullptr; } context;
  Detail::ForEachSceneComponent(includeInactive, [](Component* component, void* raw) {
    auto* found = dynamic_cast<T*>(component);
    if (found == nullptr) return true;
    static_cast<Context*>(raw)->found = found;
    return false;
  }, &context);
  return context.found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> found;
  Detail::ForEachSceneComponent(includeInactive, [](Component* component, void* raw) {
    if (auto* match = dynamic_cast<T*>(component)) static_cast<std::vector<T*>*>(raw)->push_back(match);
    return true;
  }, &found);
  return found;
}

}  // namespace Engine
