// SceneManager: scenes by name and build index from assets/Scenes/, loaded as the single scene (or added), at once
// or over frames with held activation (AsyncOperation), plus the build list and the scene events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/system/event.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

// The progress of a scene load that runs over frames: progress rises to 0.9 when the scene is read, stays there
// while allowSceneActivation is false, and the activation (in a later frame's async-poll step) sets 1 and isDone.
class AsyncOperation {
public:
  float progress() const noexcept { return progress_; }
  bool isDone() const noexcept { return done_; }
  bool allowSceneActivation() const noexcept { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) noexcept { allowActivation_ = allow; }
  // Raised once, when the operation is done.
  System::Event<AsyncOperation&>& completed() noexcept { return completed_; }

private:
  friend struct AsyncOperationAccess;
  float progress_ = 0.0f;
  bool done_ = false;
  bool allowActivation_ = true;
  System::Event<AsyncOperation&> completed_;
};

class SceneManager {
public:
  // Builds the scene now and makes it active; with Single, every other loaded scene is unloaded (its objects are
  // destroyed at the end of the frame; keep-across-loads objects survive). An invalid scene is logged and gives an
  // invalid Scene.
  static Scene LoadScene(const std::string& sceneName, LoadSceneMode mode = LoadSceneMode::Single);
  static Scene LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Starts a load that proceeds over frames; null (logged) when the scene does not exist.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& sceneName,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static int sceneCount();
  static Scene GetSceneAt(int index);
  static Scene GetSceneByName(const std::string& name);
  static Scene GetSceneByBuildIndex(int buildIndex);

  // The build list (assets/Scenes/build.json): scene names by build index.
  static int sceneCountInBuildSettings();
  static std::vector<std::string> BuildList();
  // "Scenes/<Name>.json" for a build index, "" outside the list.
  static std::string GetScenePathByBuildIndex(int buildIndex);
  static int GetBuildIndexByName(const std::string& sceneName);

  // Raised after a scene's objects exist and their Awake/OnEnable ran.
  static System::Event<Scene, LoadSceneMode>& sceneLoaded();
  // Raised when the active scene changes (previous, next).
  static System::Event<Scene, Scene>& activeSceneChanged();

  // Drops pending loads and the cached build list (tests, after the engine reset).
  static void Reset();
};

}  // namespace Engine
