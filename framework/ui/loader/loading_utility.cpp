// Scene-manager wrappers of the loading screen.
#include "framework/ui/loader/loading_utility.h"

namespace Zelvane::Loader {

namespace {
// Forwards scene loading, unloading and loaded-handler registration to the engine, by build index
// or by name. Both UnloadAsync overloads look the scene up first and share this check: a scene
// that is invalid or not loaded gives false and is left alone, while true means the unload was
// requested.
bool Unload(const Engine::Scene& scene) {
  if (!scene.IsValid() || !scene.isLoaded()) return false;
  Engine::Scenes::UnloadScene(scene);
  return true;
}
}  // namespace

std::shared_ptr<Engine::AsyncOperation> LoadingUtility::LoadAsync(int buildIndex, Engine::LoadSceneMode mode) {
  // The operation is returned untouched, so holding back activation or checking for a null result
  // is left to the caller.
  return Engine::SceneManager::LoadSceneAsync(buildIndex, mode);
}

std::shared_ptr<Engine::AsyncOperation> LoadingUtility::LoadAsync(const std::string& sceneName,
                                                                  Engine::LoadSceneMode mode) {
  return Engine::SceneManager::LoadSceneAsync(sceneName, mode);
}

bool LoadingUtility::UnloadAsync(int buildIndex) { return Unload(Engine::SceneManager::GetSceneByBuildIndex(buildIndex)); }

bool LoadingUtility::UnloadAsync(const std::string& sceneName) {
  return Unload(Engine::SceneManager::GetSceneByName(sceneName));
}

void LoadingUtility::RegisterOnLoaded(const LoadedHandler& handler) { Engine::SceneManager::sceneLoaded().Add(handler); }

void LoadingUtility::UnRegisterOnLoaded(const LoadedHandler& handler) {
  Engine::SceneManager::sceneLoaded().Remove(handler);
}

}  // namespace Zelvane::Loader
