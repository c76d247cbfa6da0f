// Where asset files live: one assets root (next to the executable, $ZELVANE_ASSETS, or set by --assets), with
// Resources/ for templates and settings assets and Scenes/ for scenes and the build list.
#pragma once

#include <filesystem>
#include <string>

namespace Engine {

class AssetPaths {
public:
  // The root folder; by default $ZELVANE_ASSETS when set, else "assets" next to the executable.
  static std::filesystem::path Root();
  static void SetRoot(std::filesystem::path root);

  // "Levels/Level 1" -> <root>/Resources/Levels/Level 1.json
  static std::filesystem::path ResourceFile(const std::string& resourcePath);
  // "GamePlayScene" -> <root>/Scenes/GamePlayScene.json
  static std::filesystem::path SceneFile(const std::string& sceneName);
  static std::filesystem::path BuildListFile();

  // The name error texts use for a file: the root folder's own name followed by the path inside it
  // ("assets/Resources/Levels/Level 3.json"), the same wherever the root sits.
  static std::string DisplayName(const std::filesystem::path& file);

  // A resource path is usable when it stays inside its folder: no "..", no absolute path, no empty segment.
  static bool IsSafeRelativePath(const std::string& path);
};

}  // namespace Engine
