// Addressable asset loading: the label index, next-frame location lookups and tracked template instances.
#include "platform/async/addressables.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/template_instantiate.h"
#include "platform/async/async_tasks.h"
#include "platform/engine/transform.h"
#include "platform/log/debug.h"

namespace Engine {

namespace {

constexpr const char* kIndexFile = "Addressables.json";
constexpr const char* kLocatorId = "AddressablesMainContentCatalog";

// An unset `locations` means the index has not been read; an empty list means it was read and
// holds nothing usable. `instances` are the objects ReleaseInstance may destroy.
struct Index {
  std::optional<std::vector<ResourceLocation>> locations;  // read on first use
  std::set<Ref<GameObject>> instances;
};

Index& TheIndex() {
  static Index index;
  return index;
}

// An unusable entry is logged and skipped, while a document that cannot be parsed or has the wrong
// shape yields no locations at all.
std::vector<ResourceLocation> ReadIndex() {
  std::vector<ResourceLocation> locations;
  std::filesystem::path file = AssetPaths::Root() / kIndexFile;
  std::ifstream in(file);
  if (!in) return locations;  // no index: nothing is addressable
  try {
    nlohmann::json json = nlohmann::json::parse(in);
    std::set<std::string> seen;
    for (const auto& entry : json.at("locations")) {
      std::string key = entry.at("key").get<std::string>();
      // Without a "path" the key doubles as the template path, and without "labels" the location
      // carries none.
      std::string path = entry.value("path", key);
      std::vector<std::string> labels = entry.value("labels", std::vector<std::string>{});
      if (key.empty() || !AssetPaths::IsSafeRelativePath(path)) {
        Debug::LogError(AssetPaths::DisplayName(file) + ": location '" + key + "' has an unusable key or path");
        continue;
      }
      // Several assets may share an address; the same asset listed twice under it is a mistake.
      if (!seen.insert(key + '\n' + path).second) {
        Debug::LogError(AssetPaths::DisplayName(file) + ": the key '" + key + "' is listed twice for '" + path + "'");
        continue;
      }
      locations.emplace_back(std::move(key), std::move(path), std::move(labels));
    }
  } catch (const std::exception& error) {
    Debug::LogError(AssetPaths::DisplayName(file) + ": " + error.what());
    // Entries read before the fault are dropped too, so a broken index never works in part.
    locations.clear();
  }
  return locations;
}

// A missing or broken index also counts as read and is not tried again until ReloadIndex. The
// reference is good until then.
const std::vector<ResourceLocation>& Locations() {
  Index& index = TheIndex();
  if (!index.locations) index.locations = ReadIndex();
  return *index.locations;
}

// The location itself when it names its asset, else the first location with its address.
const ResourceLocation* FindLocation(const ResourceLocation& wanted) {
  const ResourceLocation* first = nullptr;
  for (const auto& location : Locations()) {
    if (location.PrimaryKey() != wanted.PrimaryKey()) continue;
    // A bare address has an empty InternalId and takes the first entry with its key; a full
    // location must match in both key and path.
    if (wanted.InternalId().empty() || location.InternalId() == wanted.InternalId()) return &location;
    if (first == nullptr) first = &location;
  }
  return wanted.InternalId().empty() ? first : nullptr;
}

// Completes `state` at the next frame's poll with whatever `produce` gives (its exception fails the task).
template <class T, class Produce>
Task<T> NextFrameThen(Produce produce) {
  // The callback and the returned task share this state, so the task can be completed after this
  // function has returned.
  auto state = std::make_shared<Detail::TaskState<T>>();
  Task<void> tick = Async::NextFrame();
  tick.SharedState()->OnCompleted([state, produce = std::move(produce)]() mutable {
    try {
      state->TrySetResult(produce());
    } catch (...) {
      state->TrySetException(std::current_exception());
    }
  });
  return Task<T>(state);
}

}  // namespace

// Two passes put all primary keys ahead of the labels. A label spelled like a primary key is not
// listed again.
std::vector<std::string> ResourceLocator::Keys() const {
  std::vector<std::string> keys;
  for (const auto& location : locations_) {
    if (std::find(keys.begin(), keys.end(), location.PrimaryKey()) == keys.end()) keys.push_back(location.PrimaryKey());
  }
  for (const auto& location : locations_) {
    for (const auto& label : location.Labels()) {
      if (std::find(keys.begin(), keys.end(), label) == keys.end()) keys.push_back(label);
    }
  }
  return keys;
}

// Replaces the contents of `locations`. A location whose address and label both equal the key is
// added once.
bool ResourceLocator::Locate(const std::string& key, std::vector<ResourceLocation>& locations) const {
  locations.clear();
  for (const auto& location : locations_) {
    const auto& labels = location.Labels();
    if (location.PrimaryKey() == key || std::find(labels.begin(), labels.end(), key) != labels.end()) {
      locations.push_back(location);
    }
  }
  return !locations.empty();
}

Task<std::vector<ResourceLocation>> Addressables::LoadResourceLocationsAsync(const std::string& label) {
  // The label is captured by value because the search runs next frame, when the caller's string
  // may be gone. An unknown label therefore shows up as a failed task, not as an exception from
  // this call.
  return NextFrameThen<std::vector<ResourceLocation>>([label] {
    std::vector<ResourceLocation> found;
    for (const auto& location : Locations()) {
      const auto& labels = location.Labels();
      if (std::find(labels.begin(), labels.end(), label) != labels.end()) found.push_back(location);
    }
    if (found.empty()) throw InvalidKeyException(label);
    return found;
  });
}

Task<GameObject*> Addressables::InstantiateAsync(const ResourceLocation& location, Transform* parent,
                                                 bool instantiateInWorldSpace) {
  // The parent may be destroyed before the next frame, so it is held as a Ref and looked up again
  // there. hadParent is kept beside it because a null Ref alone cannot tell "no parent was asked
  // for" from "the parent is gone"; without it the instance would silently land at the top level.
  Ref<Transform> parentRef(parent);
  bool hadParent = parent != nullptr;
  std::string key = location.PrimaryKey();
  return NextFrameThen<GameObject*>([location, key, parentRef, hadParent, instantiateInWorldSpace]() -> GameObject* {
    const ResourceLocation* known = FindLocation(location);
    if (known == nullptr) throw InvalidKeyException(key);
    Transform* parentNow = parentRef.Get();
    if (hadParent && parentNow == nullptr) {
      throw System::InvalidOperationException("The parent of '" + key + "' was destroyed before it loaded.");
    }
    auto source = Resources::LoadTemplate(known->InternalId());
    if (!source || !source->IsReady()) {
      throw System::InvalidOperationException("The template '" + known->InternalId() + "' of '" + key +
                                              "' is missing or malformed.");
    }
    GameObject* instance = nullptr;
    // For world space the copy is first built without a parent, so its stored placement counts as
    // a world placement, and is attached afterwards. Building it directly under the parent would
    // make the same numbers local to that parent.
    if (instantiateInWorldSpace && parentNow != nullptr) {
      instance = InstantiateTemplate(source.get(), nullptr);
      if (instance) instance->transform()->SetParent(parentNow, true);
    } else {
      instance = InstantiateTemplate(source.get(), parentNow);
    }
    if (instance == nullptr) throw System::InvalidOperationException("'" + key + "' could not be instantiated.");
    // Tracked only once the copy exists, so a failed load leaves nothing to release.
    TheIndex().instances.insert(Ref<GameObject>(instance));
    return instance;
  });
}

Task<GameObject*> Addressables::InstantiateAsync(const std::string& primaryKey, Transform* parent,
                                                 bool instantiateInWorldSpace) {
  // The empty path makes FindLocation match by address alone.
  return InstantiateAsync(ResourceLocation(primaryKey, {}, {}), parent, instantiateInWorldSpace);
}

bool Addressables::ReleaseInstance(GameObject* instance) {
  auto& instances = TheIndex().instances;
  // Forget instances destroyed some other way.
  std::erase_if(instances, [](const Ref<GameObject>& ref) { return !ref; });
  auto it = instances.find(Ref<GameObject>(instance));
  // Null and objects not tracked here are left untouched. The entry is removed before the object
  // is destroyed, so releasing the same instance twice gives false the second time.
  if (instance == nullptr || it == instances.end()) return false;
  instances.erase(it);
  Object::Destroy(instance);
  return true;
}

std::vector<ResourceLocator> Addressables::ResourceLocators() {
  // The locator gets its own copy of the locations, so one obtained earlier keeps the old list
  // after ReloadIndex.
  return {ResourceLocator(kLocatorId, Locations())};
}

// The file is read on the next use, not here. Existing instances are not destroyed, only
// forgotten, so ReleaseInstance refuses them from now on.
void Addressables::ReloadIndex() {
  TheIndex().locations.reset();
  TheIndex().instances.clear();
}

}  // namespace Engine
