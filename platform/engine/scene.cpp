// Scene handles and the loaded-scene set.
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/internal/world.h"
#include "platform/system/exceptions.h"

namespace Engine {

namespace {

// Implements scenes as handles that are looked up in the shared World, so the getters of a Scene
// whose data is not found answer with empty defaults instead of failing. CreateScene adds the data
// and appends the handle to the load order; UnloadScene destroys the roots and removes the handle
// from that order but keeps the data. Moving a root object updates both scenes' root lists and the
// handle stored on every object of its tree.
const std::string kEmpty;

const Detail::SceneData* Data(int handle) { return Detail::FindScene(handle); }

}  // namespace

// Stays true after UnloadScene, which keeps the SceneData; isLoaded tells the two states apart.
bool Scene::IsValid() const noexcept { return handle_ != 0 && Detail::FindScene(handle_) != nullptr; }
// Returns a reference, so the fallback is the static kEmpty and not a temporary.
const std::string& Scene::name() const { auto* d = Data(handle_); return d ? d->name : kEmpty; }
const std::string& Scene::path() const { auto* d = Data(handle_); return d ? d->path : kEmpty; }
int Scene::buildIndex() const { auto* d = Data(handle_); return d ? d->buildIndex : -1; }
bool Scene::isLoaded() const { auto* d = Data(handle_); return d != nullptr && d->loaded; }

int Scene::rootCount() const {
  auto* d = Data(handle_);
  if (d == nullptr) return 0;
  // A destroyed root can stay listed until it is freed, so it is left out of the count.
  return static_cast<int>(std::count_if(d->roots.begin(), d->roots.end(),
                                        [](GameObject* g) { return !g->IsDestroyed(); }));
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  GetRootGameObjects(roots);
  return roots;
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& into) const {
  // Cleared before the lookup, so an unknown handle leaves an empty vector, not old contents.
  into.clear();
  auto* d = Data(handle_);
  if (d == nullptr) return;
  for (GameObject* root : d->roots) {
    if (!root->IsDestroyed()) into.push_back(root);
  }
}

Scene Scenes::CreateScene(const std::string& name, const std::string& path, int buildIndex) {
  Detail::World& w = Detail::TheWorld();
  auto scene = std::make_unique<Detail::SceneData>();
  scene->handle = w.nextSceneHandle++;
  scene->name = name;
  scene->path = path;
  scene->buildIndex = buildIndex;
  // Read before the move below, which leaves scene null.
  int handle = scene->handle;
  w.scenes.push_back(std::move(scene));
  w.loadedOrder.push_back(handle);
  // 0 means no active scene; real handles start at 1.
  if (w.activeScene == 0) w.activeScene = handle;
  return Scene(handle);
}

void Scenes::UnloadScene(Scene scene) {
  Detail::World& w = Detail::TheWorld();
  Detail::SceneData* data = Detail::FindScene(scene.handle());
  if (data == nullptr || !data->loaded) return;
  if (data->handle == w.dontDestroyScene) {
    throw System::ArgumentException("The keep-across-loads scene cannot be unloaded.", "scene");
  }
  for (std::size_t i = 0; i < data->roots.size(); ++i) Object::Destroy(data->roots[i]);
  data->loaded = false;
  // Keeps load order: unloading 2 from 1, 2, 3 leaves 1, 3, and GetSceneAt(1) then returns handle
  // 3.
  w.loadedOrder.erase(std::remove(w.loadedOrder.begin(), w.loadedOrder.end(), data->handle), w.loadedOrder.end());
  if (w.activeScene == data->handle) {
    w.activeScene = 0;
    Detail::EnsureActiveScene();
  }
}

Scene Scenes::GetActiveScene() {
  Detail::EnsureActiveScene();
  return Scene(Detail::TheWorld().activeScene);
}

void Scenes::SetActiveScene(Scene scene) {
  Detail::SceneData* data = Detail::FindScene(scene.handle());
  // The keep-across-loads scene is refused even when loaded.
  if (data == nullptr || !data->loaded || data->handle == Detail::TheWorld().dontDestroyScene) {
    throw System::ArgumentException("Only a loaded scene can be the active scene.", "scene");
  }
  Detail::TheWorld().activeScene = data->handle;
}

int Scenes::sceneCount() {
  Detail::EnsureActiveScene();
  return static_cast<int>(Detail::TheWorld().loadedOrder.size());
}

Scene Scenes::GetSceneAt(int index) {
  Detail::EnsureActiveScene();
  auto& order = Detail::TheWorld().loadedOrder;
  if (index < 0 || index >= static_cast<int>(order.size())) {
    throw System::ArgumentOutOfRangeException("index", "No loaded scene at this index.");
  }
  return Scene(order[static_cast<std::size_t>(index)]);
}

Scene Scenes::GetSceneByName(const std::string& name) {
  Detail::EnsureActiveScene();
  for (int handle : Detail::TheWorld().loadedOrder) {
    // The first match in load order wins when names repeat.
    if (Detail::FindScene(handle)->name == name) return Scene(handle);
  }
  return Scene();
}

Scene Scenes::DontDestroyOnLoadScene() {
  Detail::EnsureActiveScene();
  return Scene(Detail::TheWorld().dontDestroyScene);
}

void Scenes::MoveGameObjectToScene(GameObject* object, Scene scene) {
  if (!Object::IsAlive(object)) throw System::ArgumentNullException("object");
  if (object->transform()->parent() != nullptr) {
    throw System::ArgumentException("Only a root object can move to another scene.", "object");
  }
  Detail::SceneData* target = Detail::FindScene(scene.handle());
  if (target == nullptr || !target->loaded) {
    throw System::ArgumentException("The target scene is not loaded.", "scene");
  }
  int from = ObjectAccess::SceneHandle(*object);
  // Going on would erase and re-append the object, moving it to the end of the root order.
  if (from == target->handle) return;
  // An object whose handle finds no scene is simply added to the target.
  if (Detail::SceneData* source = Detail::FindScene(from)) {
    source->roots.erase(std::remove(source->roots.begin(), source->roots.end(), object), source->roots.end());
  }
  target->roots.push_back(object);
  struct Retag {
    static void Apply(GameObject& g, int handle) {
      ObjectAccess::SceneHandle(g) = handle;
      for (Transform* child : g.transform()->children()) Apply(*child->gameObject(), handle);
    }
  };
  Retag::Apply(*object, target->handle);
}

}  // namespace Engine
