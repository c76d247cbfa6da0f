// The loading launcher: instantiates the screen, starts the load under it and keeps the listed objects.
#include "framework/ui/loader/loading.h"

#include <utility>

#include "platform/assets/component_registration.h"
#include "platform/assets/template_instantiate.h"
#include "platform/engine/game_object.h"
#include "platform/log/debug.h"

namespace Zelvane::Loader {

// Puts a scene change behind a fresh loading screen. Both LoadScene overloads run the same steps:
// MakeScreen instantiates the template and publishes it through SetInstance, the static
// LoadingComponent::LoadScene then finds that instance and starts the load, and KeepObjects marks
// the listed objects to survive. Without a template nothing is loaded or kept.
LoadingComponent* Loading::MakeScreen() {
  LoadingComponent* screen = prefabLoading ? Engine::Instantiate(prefabLoading) : nullptr;
  if (screen == nullptr) {
    Engine::Debug::LogError("[Loading] The launcher on '" + gameObject()->name() + "' has no loading-screen template");
    return nullptr;
  }
  LoadingComponent::SetInstance(screen);
  return screen;
}

void Loading::KeepObjects() {
  for (const auto& object : dontDestroyOnLoad) {
    // References that no longer resolve are skipped, so a list entry may be empty or already
    // destroyed.
    if (Engine::GameObject* live = object.Get()) Engine::Object::DontDestroyOnLoad(live);
  }
}

bool Loading::LoadScene(const std::string& sceneName, LoadingComponent::Predicate funcWaiting,
                        LoadingComponent::Action prepareActiveScene) {
  if (MakeScreen() == nullptr) return false;
  // The event addresses only need to live through this call: the begin event is raised inside it
  // and the finish event is copied. The true returned below means a screen was made; a scene that
  // cannot be loaded is logged by the screen and still gives true.
  LoadingComponent::LoadScene(sceneName, std::move(funcWaiting), std::move(prepareActiveScene), &onBeginEvents,
                              &onFinishEvents);
  KeepObjects();
  return true;
}

bool Loading::LoadScene(const std::string& sceneName, const std::string& subScene,
                        LoadingComponent::Predicate funcWaiting, LoadingComponent::Action prepareActiveScene) {
  if (MakeScreen() == nullptr) return false;
  LoadingComponent::LoadScene(sceneName, subScene, std::move(funcWaiting), std::move(prepareActiveScene),
                              &onBeginEvents, &onFinishEvents);
  KeepObjects();
  return true;
}

ZELVANE_COMPONENT(Loading) {
  fields.Add("prefabLoading", &Loading::prefabLoading)
      .Add("dontDestroyOnLoad", &Loading::dontDestroyOnLoad)
      .Add("onBeginEvents", &Loading::onBeginEvents)
      .Add("onFinishEvents", &Loading::onFinishEvents);
}

void RegisterLoaderComponents() {
  ZELVANE_USE_COMPONENT(Loading);
  ZELVANE_USE_COMPONENT(LoadingComponent);
  ZELVANE_USE_COMPONENT(SpinnerItem);
  ZELVANE_USE_COMPONENT(ProcessSpinnerItem);
}

}  // namespace Zelvane::Loader
