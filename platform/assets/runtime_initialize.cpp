// The load-time hook lists and their guarded runs.
#include "platform/assets/runtime_initialize.h"

#include <exception>
#include <mutex>
#include <vector>

#include "platform/assets/scene_manager.h"
#include "platform/log/debug.h"

namespace Engine {
namespace {

// Keeps two lists of hooks and runs them around the load of build index 0. Registration and
// running share one mutex, which is held only while a list is changed or copied, not while hooks
// run. Hooks stay listed after a run, so running the same point again calls them again.
struct Hooks {
  std::mutex mutex;
  std::vector<RuntimeInitialize::Hook> before;
  std::vector<RuntimeInitialize::Hook> after;
};

// Built on first use, because static registrars in other source files may call Register before
// this file's own statics would be ready.
Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

}  // namespace

void RuntimeInitialize::Register(RuntimeInitializeLoadType when, Hook hook) {
  std::lock_guard lock(TheHooks().mutex);
  (when == RuntimeInitializeLoadType::BeforeSceneLoad ? TheHooks().before : TheHooks().after)
      .push_back(std::move(hook));
}

void RuntimeInitialize::Run(RuntimeInitializeLoadType when) {
  std::vector<Hook> hooks;
  {
    std::lock_guard lock(TheHooks().mutex);
    // Copied so that a hook can call Register without deadlocking on the mutex; a hook added that
    // way waits for the next run of its point.
    hooks = when == RuntimeInitializeLoadType::BeforeSceneLoad ? TheHooks().before : TheHooks().after;
  }
  for (auto& hook : hooks) {
    try {
      hook();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogError("a load-time hook raised an unknown error");
    }
  }
}

void RuntimeInitialize::Clear() {
  std::lock_guard lock(TheHooks().mutex);
  TheHooks().before.clear();
  TheHooks().after.clear();
}

bool StartFirstScene() {
  RuntimeInitialize::Run(RuntimeInitializeLoadType::BeforeSceneLoad);
  if (SceneManager::sceneCountInBuildSettings() == 0) {
    Debug::LogError("No scene in the build list: nothing to start");
    return false;
  }
  bool loaded = SceneManager::LoadScene(0).IsValid();
  // Runs even when the scene failed to load; the result still reports that failure.
  RuntimeInitialize::Run(RuntimeInitializeLoadType::AfterSceneLoad);
  return loaded;
}

}  // namespace Engine
