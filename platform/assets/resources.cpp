// Resources: the caches of templates and settings assets, and the settings-asset file format
// {"type": "<registered type name>", "fields": {...}}.
#include "platform/assets/resources.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/assets/asset_paths.h"
#include "platform/log/debug.h"

namespace Engine {
namespace {

// Loads templates and settings assets by path, keeps one shared instance per path, and creates
// unnamed settings assets on request. A template is compiled under the lock, which is recursive so
// that a load nested in the compile can take it again. A settings asset is read without this code
// holding the lock, stored in `owned`, entered in `settings` and only then enabled. `owned` holds
// the memory while `settings` holds plain pointers, so a destroyed asset keeps its address until
// ClearCache.
struct Caches {
  std::recursive_mutex mutex;
  std::map<std::string, std::shared_ptr<Template>> templates;
  std::map<std::string, ScriptableObject*> settings;
  // Every settings asset ever made (loaded or created), kept until the cache is cleared so handles stay valid.
  std::vector<std::unique_ptr<ScriptableObject>> owned;
};

Caches& TheCaches() {
  static Caches caches;
  return caches;
}

// Settings assets hold no object references: there is no tree to resolve a path in.
class NoObjectsContext : public ReadContext {
public:
  GameObject* ResolveObject(const JsonReader& at, const std::string&) override {
    at.Fail("settings assets cannot refer to scene objects");
  }
};

// An exception from OnEnable is logged and goes no further, so the asset still counts as loaded
// and stays cached.
void Enable(ScriptableObject* asset) {
  try {
    asset->OnEnable();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

ScriptableObject* Keep(std::unique_ptr<ScriptableObject> asset) {
  ScriptableObject* raw = asset.get();
  std::lock_guard lock(TheCaches().mutex);
  TheCaches().owned.push_back(std::move(asset));
  return raw;
}

// Gives null for a missing file and throws AssetError for a malformed one. A Ref field to another
// settings asset loads that asset through Resources::Load while the fields are being read.
ScriptableObject* ReadSettingsAsset(const std::string& path) {
  auto file = AssetPaths::ResourceFile(path);
  std::string display = AssetPaths::DisplayName(file);
  auto document = ReadJsonFile(file.string(), display);
  if (!document) return nullptr;
  // The reader keeps pointers to `document` and `display`, so both locals must outlive every
  // reader made from them.
  JsonReader in(*document, display);
  in.RequireObject();
  // Unknown members fail here, so a misspelt "fields" is reported instead of leaving the asset
  // silently at its defaults.
  for (auto it = document->begin(); it != document->end(); ++it) {
    if (it.key() != "type" && it.key() != "fields") JsonReader(it.value(), display, it.key()).Fail("unknown member");
  }
  JsonReader typeIn = in["type"];
  const SerialisedType* type = TypeRegistry::FindSettingsAsset(typeIn.String());
  if (type == nullptr) typeIn.Fail("unknown settings asset type '" + typeIn.String() + "'");
  auto asset = type->createAsset();
  // The name is the last part of the path: "Config/Ads" gives "Ads".
  asset->SetName(std::filesystem::path(path).filename().string());
  if (auto fields = in.Find("fields")) {
    NoObjectsContext ctx;
    type->fields->ReadAll(type->assetSelf(asset.get()), *fields, ctx, type->name);
  }
  // Handed over only after a full read; if a field fails, the unique_ptr frees the half-read
  // asset.
  return Keep(std::move(asset));
}

}  // namespace

namespace Detail {

std::shared_ptr<Template> LoadTemplateOrThrow(const std::string& path) {
  Caches& c = TheCaches();
  std::lock_guard lock(c.mutex);
  if (auto it = c.templates.find(path); it != c.templates.end()) return it->second;
  if (!AssetPaths::IsSafeRelativePath(path)) return nullptr;
  // Entered before compiling so a template that refers to itself finds this (not yet ready) entry.
  auto entry = std::make_shared<Template>(path, std::filesystem::path(path).filename().string());
  c.templates[path] = entry;
  // A failed compile must take the entry out again, or later loads would be given a template whose
  // definition was never set.
  try {
    auto def = CompileTemplateFile(path);
    if (!def) {
      c.templates.erase(path);
      return nullptr;
    }
    entry->SetDef(std::move(def));
  } catch (...) {
    c.templates.erase(path);
    throw;
  }
  return entry;
}

std::string ReferencedTypeName(const std::type_info& type) {
  if (const SerialisedType* registered = TypeRegistry::Find(std::type_index(type))) return registered->name;
  return "component of the referenced type";
}

}  // namespace Detail

// The non-throwing form: a missing file gives null with no log from here, a malformed one is
// logged first.
std::shared_ptr<Template> Resources::LoadTemplate(const std::string& path) {
  try {
    return Detail::LoadTemplateOrThrow(path);
  } catch (const AssetError& error) {
    Debug::LogError(error.Message());
  } catch (const std::exception& error) {
    Debug::LogError(AssetPaths::DisplayName(AssetPaths::ResourceFile(path)) + ": " + error.what());
  }
  return nullptr;
}

ScriptableObject* Resources::LoadSettingsAsset(const std::string& path) {
  Caches& c = TheCaches();
  {
    std::lock_guard lock(c.mutex);
    if (auto it = c.settings.find(path); it != c.settings.end()) {
      // An asset can be destroyed without going through UnloadAsset, so a cached pointer is
      // checked and a dead one is dropped and read afresh.
      if (Object::IsAlive(it->second)) return it->second;
      c.settings.erase(it);
    }
  }
  if (!AssetPaths::IsSafeRelativePath(path)) return nullptr;
  ScriptableObject* asset = nullptr;
  try {
    asset = ReadSettingsAsset(path);
  } catch (const AssetError& error) {
    Debug::LogError(error.Message());
    return nullptr;
  }
  if (asset == nullptr) return nullptr;
  {
    std::lock_guard lock(c.mutex);
    // Cached before Enable, so an OnEnable that loads this same path gets this asset instead of
    // reading the file again.
    c.settings[path] = asset;
  }
  Enable(asset);
  return asset;
}

void Resources::UnloadAsset(ScriptableObject* asset) {
  if (!Object::IsAlive(asset)) return;
  {
    std::lock_guard lock(TheCaches().mutex);
    // The map is keyed by path, so the asset is searched for by address. One made by
    // CreateInstance has no entry and is simply destroyed.
    for (auto it = TheCaches().settings.begin(); it != TheCaches().settings.end(); ++it) {
      if (it->second == asset) { TheCaches().settings.erase(it); break; }
    }
  }
  Object::Destroy(asset);
}

void Resources::ClearCache() {
  Caches& c = TheCaches();
  std::vector<std::unique_ptr<ScriptableObject>> owned;
  {
    std::lock_guard lock(c.mutex);
    c.templates.clear();
    c.settings.clear();
    // Swapped out so that OnDisable runs without this lock. The assets are freed when the local
    // vector goes out of scope, after the whole loop, so an OnDisable can still reach other
    // assets.
    owned.swap(c.owned);
  }
  ClearCompiledTemplates();
  for (auto& asset : owned) {
    // An asset already destroyed had its OnDisable in ReleaseAfterDestroy; the flag prevents a
    // second call.
    if (!asset->disabled_) {
      asset->disabled_ = true;
      try { asset->OnDisable(); } catch (const std::exception& e) { Debug::LogException(e); }
    }
  }
}

// Each call makes a new asset that has no path entry, so LoadSettingsAsset does not return it.
ScriptableObject* ScriptableObject::CreateInstance(std::type_index type) {
  const SerialisedType* registered = TypeRegistry::Find(type);
  if (registered == nullptr || !registered->IsSettingsAsset()) return nullptr;
  ScriptableObject* asset = Keep(registered->createAsset());
  Enable(asset);
  return asset;
}

ScriptableObject* ScriptableObject::CreateInstance(const std::string& typeName) {
  const SerialisedType* registered = TypeRegistry::FindSettingsAsset(typeName);
  return registered == nullptr ? nullptr : CreateInstance(registered->type);
}

void ScriptableObject::ReleaseAfterDestroy() {
  // The memory stays with the Resources store (handles may still hold the address); only the disable call runs.
  if (disabled_) return;
  // Set before the call, so an OnDisable that throws or leads back here is not run twice.
  disabled_ = true;
  OnDisable();
}

}  // namespace Engine
