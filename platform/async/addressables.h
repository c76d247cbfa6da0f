// Addressable asset loading over the engine's templates. The label index is <assets root>/Addressables.json
// (format in ADDRESSABLES.md): each location has a primary key (its address), the template path it loads and
// its labels. Operations return tasks that complete one frame later, at the AsyncPoll phase.
#pragma once

#include <string>
#include <vector>

#include "platform/async/task.h"
#include "platform/engine/game_object.h"
#include "platform/system/exceptions.h"

namespace Engine {

// Raised (as a task failure) for a key or label the index does not know.
class InvalidKeyException : public System::Exception {
public:
  explicit InvalidKeyException(const std::string& key)
      : System::Exception("No location is known for the key '" + key + "'."), key_(key) {}
  const char* TypeName() const noexcept override { return "InvalidKeyException"; }
  const std::string& Key() const noexcept { return key_; }

private:
  std::string key_;
};

class ResourceLocation {
public:
  ResourceLocation() = default;
  ResourceLocation(std::string primaryKey, std::string internalId, std::vector<std::string> labels)
      : primaryKey_(std::move(primaryKey)), internalId_(std::move(internalId)), labels_(std::move(labels)) {}
  // The address the location is known by.
  const std::string& PrimaryKey() const noexcept { return primaryKey_; }
  // The template's resource path ("Popups/PopupWin").
  const std::string& InternalId() const noexcept { return internalId_; }
  const std::vector<std::string>& Labels() const noexcept { return labels_; }
  friend bool operator==(const ResourceLocation& a, const ResourceLocation& b) noexcept {
    return a.primaryKey_ == b.primaryKey_ && a.internalId_ == b.internalId_;
  }

private:
  std::string primaryKey_;
  std::string internalId_;
  std::vector<std::string> labels_;
};

// A location map: keys (primary keys and labels) to the locations they find.
class ResourceLocator {
public:
  ResourceLocator(std::string id, std::vector<ResourceLocation> locations)
      : id_(std::move(id)), locations_(std::move(locations)) {}
  const std::string& LocatorId() const noexcept { return id_; }
  // Every primary key, then every label, each once, in index order.
  std::vector<std::string> Keys() const;
  // The locations a key finds (an address: every location with it; a label: all carrying it); false when none.
  bool Locate(const std::string& key, std::vector<ResourceLocation>& locations) const;
  const std::vector<ResourceLocation>& AllLocations() const noexcept { return locations_; }

private:
  std::string id_;
  std::vector<ResourceLocation> locations_;
};

class Addressables {
public:
  // The locations carrying the label, in index order; InvalidKeyException when no location carries it.
  static Task<std::vector<ResourceLocation>> LoadResourceLocationsAsync(const std::string& label);
  // Instantiates the location's template (a bare address: the first location with it) under the parent (its stored local placement; in world space when
  // instantiateInWorldSpace). The instance is tracked for ReleaseInstance. Fails with InvalidKeyException for an
  // unknown location and with InvalidOperationException when its template is missing or malformed.
  static Task<GameObject*> InstantiateAsync(const ResourceLocation& location, Transform* parent = nullptr,
                                            bool instantiateInWorldSpace = false);
  static Task<GameObject*> InstantiateAsync(const std::string& primaryKey, Transform* parent = nullptr,
                                            bool instantiateInWorldSpace = false);
  // Destroys a tracked instance; false (nothing destroyed) for an object this loader did not create.
  static bool ReleaseInstance(GameObject* instance);
  // The known location maps (one, built from the index).
  static std::vector<ResourceLocator> ResourceLocators();

  // Reads the index again (tests that switch asset roots).
  static void ReloadIndex();
};

}  // namespace Engine
