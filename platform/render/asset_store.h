// The store behind named render assets (internal to the facility).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace Engine {

class Texture2D;
class Sprite;
class Material;
class Mesh;

namespace RenderDetail {

struct AssetStore {
  std::map<std::string, Texture2D*> textures;  // by name; null remembers a missing file
  std::map<std::string, Sprite*> sprites;
  std::map<std::string, Material*> materials;
  std::map<std::string, Mesh*> meshes;
  std::vector<std::unique_ptr<Object>> owned;
  std::string spritesFolder;  // "" = <assets root>/Sprites

  template <class T> T* Keep(std::unique_ptr<T> asset) {
    T* raw = asset.get();
    owned.push_back(std::move(asset));
    return raw;
  }
};

AssetStore& Store();

}  // namespace RenderDetail
}  // namespace Engine
