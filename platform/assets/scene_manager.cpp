// Scene loading on top of the engine's scene set: compile the scene file, create the scene, build its roots in one
// creation batch, then unload the previous scenes (Single). Async loads advance in the frame's async-poll step.
#include "platform/assets/scene_manager.h"

#include <algorithm>
#include <mutex>

#include "platform/assets/asset_paths.h"
#include "platform/assets/template_def.h"
#include "platform/assets/template_instantiate.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

namespace Engine {

// Loads scenes at once or over frames, and keeps the build list that maps an index to a scene
// name. Both routes compile the file with ReadScene and build it with Activate, which raises the
// scene events. An async load waits in `pending` while Poll, hooked into the frame loop only as
// long as loads are queued, moves it on. The shared State has no lock, so calls must not overlap
// between threads. An operation is marked done before its completed event is raised, so listeners
// see its final state.
struct AsyncOperationAccess {
  static void SetProgress(AsyncOperation& op, float progress) { op.progress_ = progress; }
  static void Finish(AsyncOperation& op) {
    op.progress_ = 1.0f;
    op.done_ = true;
    FrameLoop::Guard([&] { op.completed_.Invoke(op); });
  }
};

namespace {

// One queued load. A successful one needs at least two polls: the first fills `def`, a later one
// activates it. The operation is shared with the caller, so the load goes on even if the caller
// drops its handle.
struct PendingLoad {
  std::shared_ptr<AsyncOperation> operation;
  std::string name;
  LoadSceneMode mode;
  std::shared_ptr<const TemplateDef> def;  // set once read
};

struct State {
  std::vector<std::string> buildList;
  std::filesystem::path buildListRoot;
  bool buildListRead = false;
  std::vector<PendingLoad> pending;
  FrameLoop::HookToken pollHook = 0;
  bool pollHooked = false;
};

State& TheState() {
  static State state;
  return state;
}

// Returns the cached list, reading it again when the asset root has changed. The position in the
// list is the build index.
const std::vector<std::string>& Builds() {
  State& s = TheState();
  auto root = AssetPaths::Root();
  if (s.buildListRead && s.buildListRoot == root) return s.buildList;
  s.buildList.clear();
  // Set before the read, so a missing or malformed file counts as an empty list and is not read
  // and logged again on each call.
  s.buildListRead = true;
  s.buildListRoot = root;
  auto file = AssetPaths::BuildListFile();
  std::string display = AssetPaths::DisplayName(file);
  try {
    auto document = ReadJsonFile(file.string(), display);
    if (!document) return s.buildList;
    JsonReader in(*document, display);
    // Both {"scenes": ["Menu", "Level"]} and ["Menu", "Level"] are accepted; in each, "Menu" has
    // index 0.
    JsonReader list = in.IsObject() ? in["scenes"] : in;
    for (std::size_t i = 0; i < list.Size(); ++i) s.buildList.push_back(list.At(i).String());
  } catch (const AssetError& error) {
    // Drops entries added before the fault: if the third of three is not a string, two are already
    // in the list, and a partial list must not be kept.
    s.buildList.clear();
    Debug::LogError(error.Message());
  }
  return s.buildList;
}

// The compiled scene, or null (logged) when it is missing or malformed.
std::shared_ptr<const TemplateDef> ReadScene(const std::string& name) {
  try {
    auto def = CompileSceneFile(name);
    if (!def) {
      Debug::LogError("Scene '" + name + "' couldn't be loaded: no file " +
                      AssetPaths::DisplayName(AssetPaths::SceneFile(name)));
    }
    return def;
  } catch (const AssetError& error) {
    Debug::LogError(error.Message());
    return nullptr;
  }
}

// The order matters: note the old scenes, create the new one, build its objects, unload the old
// ones, then raise sceneLoaded.
Scene Activate(const std::string& name, const TemplateDef& def, LoadSceneMode mode) {
  Scene previous = Scenes::GetActiveScene();
  std::vector<Scene> old;
  if (mode == LoadSceneMode::Single) {
    // Collected before the new scene is created, so it is not among those to unload, and copied
    // because unloading changes the set being indexed.
    for (int i = 0; i < Scenes::sceneCount(); ++i) old.push_back(Scenes::GetSceneAt(i));
  }
  Scene scene = Scenes::CreateScene(name, "Scenes/" + name + ".json", SceneManager::GetBuildIndexByName(name));
  if (mode == LoadSceneMode::Single) {
    // For a single load the active scene changes before any object is built, so activeSceneChanged
    // listeners see the new scene still empty.
    Scenes::SetActiveScene(scene);
    SceneManager::activeSceneChanged().Invoke(previous, scene);
  }
  {
    // New objects go to the active scene, so build with the new scene active even for an additive load.
    Scene before = Scenes::GetActiveScene();
    if (!(before == scene)) Scenes::SetActiveScene(scene);
    CreationBatch batch;
    std::vector<GameObject*> objects;
    // Node 0 stands for the scene itself, so only its children are built, as roots without a
    // parent. The enclosing block ends the creation batch before the old scenes are unloaded and
    // sceneLoaded is raised.
    Detail::BuildTree(def, def.nodes[0].children, nullptr, objects);
    if (!(before == scene)) Scenes::SetActiveScene(before);
  }
  for (const Scene& s : old) Scenes::UnloadScene(s);
  if (mode == LoadSceneMode::Single) Time::MarkLevelLoaded();
  FrameLoop::Guard([&] { SceneManager::sceneLoaded().Invoke(scene, mode); });
  return scene;
}

void Finish(PendingLoad& load) {
  AsyncOperationAccess::Finish(*load.operation);
}

void Poll();

void EnsurePolling() {
  State& s = TheState();
  // An engine reset drops the poll hook and frees the scenes the pending loads would fill.
  static const bool resetHandlerAdded = [] {
    FrameLoop::AddResetHandler([] {
      TheState().pending.clear();
      TheState().pollHooked = false;
    });
    return true;
  }();
  (void)resetHandlerAdded;
  // Checked so that several queued loads share one hook.
  if (s.pollHooked) return;
  s.pollHook = FrameLoop::AddHook(FramePhase::AsyncPoll, &Poll);
  s.pollHooked = true;
}

void Poll() {
  State& s = TheState();
  // Loads are taken one at a time in request order; one started by a callback waits for the next frame.
  std::vector<PendingLoad> current;
  // Taking the queue out leaves `pending` empty, so a callback can queue another load without
  // disturbing this loop.
  current.swap(s.pending);
  std::vector<PendingLoad> keep;
  for (auto& load : current) {
    if (!load.def) {
      load.def = ReadScene(load.name);
      if (!load.def) {
        // A scene that cannot be read still finishes its operation, with progress 1 and isDone
        // true, so waiting code is not stuck; done does not prove that a scene was loaded.
        Finish(load);
        continue;
      }
      // Activation waits for a later poll even when it is already allowed, so progress goes from 0
      // to 0.9 in one poll and to 1 in the next at the earliest.
      AsyncOperationAccess::SetProgress(*load.operation, 0.9f);
      keep.push_back(std::move(load));
      continue;
    }
    // A held load stays queued but does not block those behind it, so a later request can be
    // activated first.
    if (!load.operation->allowSceneActivation()) {
      keep.push_back(std::move(load));
      continue;
    }
    Activate(load.name, *load.def, load.mode);
    Finish(load);
  }
  // Loads queued by callbacks go behind the kept ones, which preserves request order.
  for (auto& load : s.pending) keep.push_back(std::move(load));
  s.pending = std::move(keep);
  if (s.pending.empty() && s.pollHooked) {
    FrameLoop::RemoveHook(s.pollHook);
    s.pollHooked = false;
  }
}

// An empty string means the index is outside the list: with two scenes, -1 and 2 both give "".
std::string NameOfIndex(int buildIndex) {
  const auto& builds = Builds();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(builds.size())) return {};
  return builds[buildIndex];
}

}  // namespace

// The file is compiled before any scene is touched, so a missing or malformed one leaves the
// loaded scenes as they were.
Scene SceneManager::LoadScene(const std::string& sceneName, LoadSceneMode mode) {
  auto def = ReadScene(sceneName);
  if (!def) return Scene();
  return Activate(sceneName, *def, mode);
}

Scene SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  std::string name = NameOfIndex(buildIndex);
  if (name.empty()) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not in the build list");
    return Scene();
  }
  return LoadScene(name, mode);
}

// Checks only that the path is acceptable and the file exists. A malformed file comes to light in
// Poll, after the caller already has its operation. To hold activation, the caller should clear
// allowSceneActivation before the second poll.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode) {
  if (!AssetPaths::IsSafeRelativePath(sceneName) || !std::filesystem::exists(AssetPaths::SceneFile(sceneName))) {
    Debug::LogError("Scene '" + sceneName + "' couldn't be loaded: no file " +
                    AssetPaths::DisplayName(AssetPaths::SceneFile(sceneName)));
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  TheState().pending.push_back(PendingLoad{operation, sceneName, mode, nullptr});
  EnsurePolling();
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  std::string name = NameOfIndex(buildIndex);
  if (name.empty()) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not in the build list");
    return nullptr;
  }
  return LoadSceneAsync(name, mode);
}

Scene SceneManager::GetActiveScene() { return Scenes::GetActiveScene(); }

bool SceneManager::SetActiveScene(Scene scene) {
  if (!scene.IsValid() || !scene.isLoaded()) return false;
  Scene previous = Scenes::GetActiveScene();
  // Already active counts as success, but raises no event.
  if (previous == scene) return true;
  Scenes::SetActiveScene(scene);
  FrameLoop::Guard([&] { activeSceneChanged().Invoke(previous, scene); });
  return true;
}

int SceneManager::sceneCount() { return Scenes::sceneCount(); }
Scene SceneManager::GetSceneAt(int index) { return Scenes::GetSceneAt(index); }
Scene SceneManager::GetSceneByName(const std::string& name) { return Scenes::GetSceneByName(name); }

// Searches loaded scenes only; an index that is in the build list but not loaded gives an invalid
// Scene.
Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (int i = 0; i < Scenes::sceneCount(); ++i) {
    Scene scene = Scenes::GetSceneAt(i);
    if (scene.buildIndex() == buildIndex) return scene;
  }
  return Scene();
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Builds().size()); }
// Returned as a copy, so a later refresh of the cached list does not change what the caller holds.
std::vector<std::string> SceneManager::BuildList() { return Builds(); }

std::string SceneManager::GetScenePathByBuildIndex(int buildIndex) {
  std::string name = NameOfIndex(buildIndex);
  return name.empty() ? std::string() : "Scenes/" + name + ".json";
}

// A name listed twice gives its first index, and one not listed gives -1, which Activate passes on
// to the new scene.
int SceneManager::GetBuildIndexByName(const std::string& sceneName) {
  const auto& builds = Builds();
  auto it = std::find(builds.begin(), builds.end(), sceneName);
  return it == builds.end() ? -1 : static_cast<int>(it - builds.begin());
}

// One event object lives for the whole program; Reset leaves its listeners in place.
System::Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
  static System::Event<Scene, LoadSceneMode> event;
  return event;
}

System::Event<Scene, Scene>& SceneManager::activeSceneChanged() {
  static System::Event<Scene, Scene> event;
  return event;
}

// Dropped loads are not finished, so their completed events are not raised. After an engine reset
// pollHooked is already false, which avoids removing a hook by an outdated token.
void SceneManager::Reset() {
  State& s = TheState();
  s.pending.clear();
  if (s.pollHooked) FrameLoop::RemoveHook(s.pollHook);
  s.pollHooked = false;
  s.buildListRead = false;
  s.buildList.clear();
}

}  // namespace Engine
