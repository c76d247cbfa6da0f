// Settings assets: data objects (not components) loaded from JSON by type name, with a field table of their own and
// the engine object liveness, so Ref<T> and Object::IsAlive work on them as on scene objects.
#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "platform/assets/type_registry.h"
#include "platform/engine/object.h"

namespace Engine {

class ScriptableObject : public Object {
public:
  ScriptableObject() = default;

  // Runs when the asset is loaded or created, after its fields are set.
  virtual void OnEnable() {}
  // Runs once when the asset is destroyed or unloaded.
  virtual void OnDisable() {}

  // A fresh instance with every field at its declared default (OnEnable runs). Null for a type that is not
  // registered as a settings asset. The instance lives until destroyed (Object::Destroy) or the cache is cleared.
  template <class T>
  static T* CreateInstance() {
    return dynamic_cast<T*>(CreateInstance(std::type_index(typeid(T))));
  }
  static ScriptableObject* CreateInstance(std::type_index type);
  static ScriptableObject* CreateInstance(const std::string& typeName);

protected:
  void ReleaseAfterDestroy() override;

private:
  friend class Resources;
  bool disabled_ = false;
};

namespace Detail {

// Registers a settings-asset type with the fields its describer adds; idempotent.
template <class T>
const SerialisedType& RegisterSettingsAsset(const char* name, void (*describe)(FieldTable<T>&)) {
  auto table = std::make_unique<FieldTable<T>>();
  describe(*table);
  auto type = std::make_unique<SerialisedType>(SerialisedType{name, std::type_index(typeid(T)), std::move(table)});
  type->createAsset = []() -> std::unique_ptr<ScriptableObject> { return std::make_unique<T>(); };
  type->assetSelf = [](ScriptableObject* asset) -> void* { return static_cast<T*>(asset); };
  type->throwPointer = [] { throw static_cast<T*>(nullptr); };
  return TypeRegistry::Add(std::move(type));
}

}  // namespace Detail
}  // namespace Engine

// Registers a settings asset and describes its fields (in the type's namespace, in its .cpp):
//   ZELVANE_SETTINGS_ASSET(AdSettings) { fields.Add("interstitialInterval", &AdSettings::interstitialInterval); }
// and, in the library's registration function, ZELVANE_USE_SETTINGS_ASSET(AdSettings);
#define ZELVANE_SETTINGS_ASSET(Type)                                                               \
  static void ZelvaneDescribe_##Type(::Engine::FieldTable<Type>& fields);                        \
  const ::Engine::SerialisedType& ZelvaneRegister_##Type() {                                     \
    static const ::Engine::SerialisedType& type =                                                \
        ::Engine::Detail::RegisterSettingsAsset<Type>(#Type, &ZelvaneDescribe_##Type);           \
    return type;                                                                                 \
  }                                                                                              \
  [[maybe_unused]] static const ::Engine::SerialisedType& zelvaneRegistered_##Type = ZelvaneRegister_##Type(); \
  static void ZelvaneDescribe_##Type([[maybe_unused]] ::Engine::FieldTable<Type>& fields)

#define ZELVANE_USE_SETTINGS_ASSET(Type)                  \
  do {                                                    \
    const ::Engine::SerialisedType& ZelvaneRegister_##Type(); \
    ZelvaneRegister_##Type();                             \
  } while (false)
