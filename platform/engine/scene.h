// Scene: a value handle to one loaded (or unloaded) scene, and Scenes, the set of loaded scenes the scene
// manager drives (create, set active, unload, move objects, the keep-across-loads scene).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/fwd.h"

namespace Engine {

class Scene {
public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  int handle() const noexcept { return handle_; }
  bool IsValid() const noexcept;
  const std::string& name() const;
  const std::string& path() const;
  int buildIndex() const;
  bool isLoaded() const;
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  void GetRootGameObjects(std::vector<GameObject*>& into) const;

  friend bool operator==(const Scene& a, const Scene& b) noexcept { return a.handle_ == b.handle_; }

private:
  int handle_ = 0;
};

// The engine's scene set. The scene manager façade builds LoadScene on these calls.
class Scenes {
public:
  // A new, empty, loaded scene appended to the loaded list.
  static Scene CreateScene(const std::string& name, const std::string& path = {}, int buildIndex = -1);
  // Destroys the scene's objects (deferred to the end of the frame) and takes it out of the loaded list. Unloading
  // the active scene makes the first remaining loaded scene active. The keep-across-loads scene cannot be unloaded.
  static void UnloadScene(Scene scene);
  static Scene GetActiveScene();
  // Raises System::ArgumentException for a scene that is not loaded.
  static void SetActiveScene(Scene scene);
  // Loaded scenes in load order (the keep-across-loads scene is not counted).
  static int sceneCount();
  static Scene GetSceneAt(int index);
  static Scene GetSceneByName(const std::string& name);
  static Scene DontDestroyOnLoadScene();
  // Moves a root object (with its tree) to another loaded scene; a child raises System::ArgumentException.
  static void MoveGameObjectToScene(GameObject* object, Scene scene);
};

}  // namespace Engine
