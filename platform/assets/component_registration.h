// Registering a component type: its name, a factory and its field table, in one line per field. The same table
// serves templates, Instantiate's copy of live objects (through the engine's cloning hook) and field listings.
//
//   // in hand_controller.cpp, inside the component's namespace:
//   ZELVANE_COMPONENT(HandController) {
//     fields.Add("speed", &HandController::speed)
//           .Add("_parent", &HandController::_parent);     // Ref<Transform>: a path inside the template
//   }
//   // in the library's registration function (same namespace), so static linking keeps the object file:
//   void RegisterGameComponents() { ZELVANE_USE_COMPONENT(HandController); ... }
#pragma once

#include <memory>
#include <typeindex>

#include "platform/assets/field_table.h"
#include "platform/assets/math_codecs.h"
#include "platform/assets/object_codecs.h"
#include "platform/assets/template.h"
#include "platform/assets/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/instantiate.h"

namespace Engine::Detail {

template <class T>
const SerialisedType& RegisterComponent(const char* name, void (*describe)(FieldTable<T>&)) {
  static_assert(std::is_base_of_v<Component, T>, "a component type derives from Engine::Component");
  auto table = std::make_unique<FieldTable<T>>();
  describe(*table);
  const FieldTableBase* fields = table.get();
  auto type = std::make_unique<SerialisedType>(SerialisedType{name, std::type_index(typeid(T)), std::move(table)});
  type->addTo = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
  type->componentSelf = [](Component* component) -> void* { return static_cast<T*>(component); };
  type->throwPointer = [] { throw static_cast<T*>(nullptr); };
  const SerialisedType& registered = TypeRegistry::Add(std::move(type));
  if (registered.fields.get() != fields) return registered;  // registered before
  ComponentCloning::Register<T>(ComponentCloneHook{
      [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
      [fields](const Component& original, Component& copy, const InstantiateMap& map) {
        fields->CopyAll(static_cast<const T*>(&original), static_cast<T*>(&copy), map);
      }});
  return registered;
}

}  // namespace Engine::Detail

#define ZELVANE_COMPONENT(Type)                                                                              \
  static void ZelvaneDescribe_##Type(::Engine::FieldTable<Type>& fields);                                  \
  const ::Engine::SerialisedType& ZelvaneRegister_##Type() {                                               \
    static const ::Engine::SerialisedType& type =                                                          \
        ::Engine::Detail::RegisterComponent<Type>(#Type, &ZelvaneDescribe_##Type);                         \
    return type;                                                                                           \
  }                                                                                                        \
  [[maybe_unused]] static const ::Engine::SerialisedType& zelvaneRegistered_##Type = ZelvaneRegister_##Type(); \
  static void ZelvaneDescribe_##Type([[maybe_unused]] ::Engine::FieldTable<Type>& fields)

// Forces the registration (and the linking of the file that holds it); call from the same namespace.
#define ZELVANE_USE_COMPONENT(Type)                                 \
  do {                                                              \
    const ::Engine::SerialisedType& ZelvaneRegister_##Type();       \
    ZelvaneRegister_##Type();                                       \
  } while (false)
