// Storage of the serialised-type registry. Function-local statics, so registration from static initialisers of
// any library is safe whatever the order.
#include "platform/assets/type_registry.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace Engine {
namespace {

// `types` owns the entries and the three maps point into it. Each entry is allocated on its own
// and none is removed, so pointers handed out stay valid as the vector grows. std::less<> lets the
// name maps be searched with a string_view without building a string.
struct Store {
  std::mutex mutex;
  std::vector<std::unique_ptr<SerialisedType>> types;
  std::map<std::string, SerialisedType*, std::less<>> components;
  std::map<std::string, SerialisedType*, std::less<>> assets;
  std::unordered_map<std::type_index, SerialisedType*> byType;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

const SerialisedType& TypeRegistry::Add(std::unique_ptr<SerialisedType> type) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // The same C++ type is looked for before the name is checked; otherwise registering it again
  // would collide with its own name and throw. The entry passed in is then discarded.
  if (auto it = s.byType.find(type->type); it != s.byType.end()) return *it->second;
  // Components and settings assets have separate name spaces, so one of each may share a name.
  auto& names = type->IsComponent() ? s.components : s.assets;
  if (names.contains(type->name)) {
    throw System::InvalidOperationException("a different type is already registered as '" + type->name + "'");
  }
  SerialisedType* raw = type.get();
  s.types.push_back(std::move(type));
  names.emplace(raw->name, raw);
  s.byType.emplace(raw->type, raw);
  return *raw;
}

const SerialisedType* TypeRegistry::FindComponent(std::string_view name) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto it = s.components.find(name);
  return it == s.components.end() ? nullptr : it->second;
}

const SerialisedType* TypeRegistry::FindSettingsAsset(std::string_view name) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto it = s.assets.find(name);
  return it == s.assets.end() ? nullptr : it->second;
}

const SerialisedType* TypeRegistry::Find(std::type_index type) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto it = s.byType.find(type);
  return it == s.byType.end() ? nullptr : it->second;
}

// The entries in the order they were registered.
std::vector<const SerialisedType*> TypeRegistry::All() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  std::vector<const SerialisedType*> all;
  for (const auto& t : s.types) all.push_back(t.get());
  return all;
}

std::size_t TypeRegistry::Count() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.types.size();
}

}  // namespace Engine
