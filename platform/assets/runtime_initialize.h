// Functions that run around the first scene load: before it loads, and after its objects are created (before any
// start step). Registered by a static registrar or an explicit call; run in registration order, each guarded.
#pragma once

#include <functional>
#include <string>

namespace Engine {

enum class RuntimeInitializeLoadType { BeforeSceneLoad, AfterSceneLoad };

class RuntimeInitialize {
public:
  using Hook = std::function<void()>;

  static void Register(RuntimeInitializeLoadType when, Hook hook);
  // Runs the hooks of one point in registration order; an exception from a hook is logged and the next one runs.
  static void Run(RuntimeInitializeLoadType when);
  // Forgets all hooks (tests).
  static void Clear();
};

// A static registrar: `static Engine::RuntimeInitializeOnLoad hook(Engine::RuntimeInitializeLoadType::AfterSceneLoad,
// &RuntimeManager::AutoInitialize);` in a .cpp that the program links.
struct RuntimeInitializeOnLoad {
  RuntimeInitializeOnLoad(RuntimeInitializeLoadType when, RuntimeInitialize::Hook hook) {
    RuntimeInitialize::Register(when, std::move(hook));
  }
};

// The start-up path the program's main calls once: the before-hooks, then build index 0 as the single scene, then
// the after-hooks. False (logged) when the build list has no first scene.
bool StartFirstScene();

}  // namespace Engine
