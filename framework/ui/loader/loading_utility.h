// Thin wrappers over the engine's scene manager for code around the loading screen.
#pragma once

#include <memory>
#include <string>

#include "platform/assets/scene_manager.h"
#include "platform/engine/scene.h"
#include "platform/system/event.h"

namespace Zelvane::Loader {

class LoadingUtility {
 public:
  using LoadedHandler = System::Event<Engine::Scene, Engine::LoadSceneMode>::Handler;

  // Null (logged by the scene manager) when the scene does not exist.
  static std::shared_ptr<Engine::AsyncOperation> LoadAsync(int buildIndex, Engine::LoadSceneMode mode);
  static std::shared_ptr<Engine::AsyncOperation> LoadAsync(const std::string& sceneName, Engine::LoadSceneMode mode);
  // Unloads a loaded scene (its objects go at the end of the frame); false when no such scene is loaded.
  static bool UnloadAsync(int buildIndex);
  static bool UnloadAsync(const std::string& sceneName);
  static void RegisterOnLoaded(const LoadedHandler& handler);
  static void UnRegisterOnLoaded(const LoadedHandler& handler);
};

}  // namespace Zelvane::Loader
