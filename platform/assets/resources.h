// Resources: loading packaged assets by path. Templates come typed to their root component (TemplateRef<T>);
// settings assets (ScriptableObject types) come as shared instances, cached per path. Missing or malformed files
// give null; a malformed one is also logged with its file and field.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/assets/scriptable_object.h"
#include "platform/assets/template.h"
#include "platform/engine/fwd.h"

namespace Engine {

class Resources {
public:
  // Load<Level>("Levels/Level 1") -> TemplateRef<Level> (null when missing, malformed or the root has no Level);
  // Load<GameObject>(path) -> TemplateRef<GameObject>; Load<AdSettings>("AdSettings") -> AdSettings* (null when
  // missing, malformed or of another type). Loaded assets are cached: the same path gives the same asset.
  template <class T>
  static auto Load(const std::string& path) {
    if constexpr (std::is_base_of_v<ScriptableObject, T>) {
      return dynamic_cast<T*>(LoadSettingsAsset(path));
    } else {
      auto loaded = LoadTemplate(path);
      if constexpr (!std::is_same_v<T, GameObject>) {
        if (loaded && !loaded->template RootHas<T>()) loaded = nullptr;
      }
      return TemplateRef<T>(std::move(loaded));
    }
  }

  static std::shared_ptr<Template> LoadTemplate(const std::string& path);
  static ScriptableObject* LoadSettingsAsset(const std::string& path);

  // Destroys a loaded settings asset (OnDisable runs); a later Load reads the file again.
  static void UnloadAsset(ScriptableObject* asset);
  // Forgets every cached template and settings asset (tests that switch asset roots).
  static void ClearCache();
};

}  // namespace Engine
