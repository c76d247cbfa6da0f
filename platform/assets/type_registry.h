// The registry of serialised types: each component type and each settings-asset type registers once, by its type
// name, with a factory and its field table. Templates, scenes and settings files find types here by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/field_table.h"

namespace Engine {

class GameObject;
class Component;
class ScriptableObject;

struct SerialisedType {
  std::string name;
  std::type_index type;
  std::unique_ptr<FieldTableBase> fields;
  // Components: adds a fresh instance to an object, and gives the pointer the field table works on.
  Component* (*addTo)(GameObject& object) = nullptr;
  void* (*componentSelf)(Component* component) = nullptr;
  // Settings assets: a fresh instance with every field at its declared default.
  std::unique_ptr<ScriptableObject> (*createAsset)() = nullptr;
  void* (*assetSelf)(ScriptableObject* asset) = nullptr;

  // Throws a null pointer of the registered type, so IsA can ask the language whether it converts to T*.
  [[noreturn]] void (*throwPointer)() = nullptr;

  bool IsComponent() const noexcept { return addTo != nullptr; }
  // True when the registered type is T or derives from it.
  template <class T>
  bool IsA() const {
    if (type == std::type_index(typeid(T))) return true;
    try {
      throwPointer();
    } catch (T*) {
      return true;
    } catch (...) {
    }
    return false;
  }
  bool IsSettingsAsset() const noexcept { return createAsset != nullptr; }
};

class TypeRegistry {
public:
  // Adds a type; registering the same C++ type again returns the first entry. Another type under a taken name
  // raises System::InvalidOperationException.
  static const SerialisedType& Add(std::unique_ptr<SerialisedType> type);

  static const SerialisedType* FindComponent(std::string_view name);
  static const SerialisedType* FindSettingsAsset(std::string_view name);
  static const SerialisedType* Find(std::type_index type);
  static std::vector<const SerialisedType*> All();
  static std::size_t Count();
};

}  // namespace Engine
