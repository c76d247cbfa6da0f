// Zelvane::ScriptableSettings<T>: the base of settings assets; Instance loads the resource named after T (its
// registered type name) once, or makes a blank one with every field at its default when there is none.
#pragma once

#include <string>
#include <typeindex>

#include "platform/assets/resources.h"
#include "platform/assets/scriptable_object.h"
#include "platform/assets/type_registry.h"
#include "platform/engine/ref.h"
#include "platform/log/debug.h"

namespace Zelvane {

template <class T>
class ScriptableSettings : public Engine::ScriptableObject {
public:
  ScriptableSettings() = default;

  // The settings asset of type T; an asset the engine destroyed or unloaded counts as missing and is loaded again.
  static T* Instance() {
    Engine::Ref<T>& cached = instance();
    if (cached) return cached.Get();
    T* loaded = LoadSettings();
    if (loaded == nullptr) {
      loaded = Engine::ScriptableObject::CreateInstance<T>();
      Engine::Debug::LogWarning("T not found! Please create instance to setup and build again!");
    }
    cached = Engine::Ref<T>(loaded);
    return loaded;
  }

  // The resource named with T's simple type name, as a T; null when there is none.
  static T* LoadSettings() {
    const Engine::SerialisedType* type = Engine::TypeRegistry::Find(std::type_index(typeid(T)));
    if (type == nullptr) return nullptr;
    return Engine::Resources::Load<T>(type->name);
  }

private:
  static Engine::Ref<T>& instance() {
    static Engine::Ref<T> cached;
    return cached;
  }
};

}  // namespace Zelvane
