// Copying components for Instantiate: each component type registers how to make a blank instance and how to
// copy its fields from an original, with references into the copied tree redirected through the object map.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/fwd.h"

namespace Engine {

// Original object -> its copy, for every GameObject and component of the tree being instantiated.
class InstantiateMap {
public:
  // The copy of original when original is part of the copied tree, else original itself (references to objects
  // outside the tree and to assets stay shared).
  Object* Remap(Object* original) const;
  template <class T> T* RemapAs(T* original) const { return dynamic_cast<T*>(Remap(original)); }
  void Add(const Object* original, Object* copy) { map_[original] = copy; }

private:
  std::unordered_map<const Object*, Object*> map_;
};

struct ComponentCloneHook {
  std::function<std::unique_ptr<Component>()> create;
  // Copies the original's fields into the blank copy; runs after the whole tree exists, before Awake.
  std::function<void(const Component& original, Component& copy, const InstantiateMap& map)> copy;
};

class ComponentCloning {
public:
  static void Register(std::type_index type, ComponentCloneHook hook);
  template <class T> static void Register(ComponentCloneHook hook) { Register(std::type_index(typeid(T)), std::move(hook)); }
  static const ComponentCloneHook* Find(std::type_index type);
};

}  // namespace Engine
