// The launcher a scene places to change scenes under the framework's loading screen.
#pragma once

#include <string>
#include <vector>

#include "framework/ui/loader/loading_component.h"
#include "platform/assets/template.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/ui_event.h"

namespace Zelvane::Loader {

class Loading : public Engine::MonoBehaviour {
 public:
  Engine::TemplateRef<LoadingComponent> prefabLoading;
  // Objects kept across the scene change.
  std::vector<Engine::Ref<Engine::GameObject>> dontDestroyOnLoad;
  Engine::UI::UIEvent<> onBeginEvents;
  Engine::UI::UIEvent<> onFinishEvents;

  // Instantiates the loading screen and starts loading `sceneName` under it; false (logged) when the launcher
  // has no loading-screen template.
  bool LoadScene(const std::string& sceneName, LoadingComponent::Predicate funcWaiting = {},
                 LoadingComponent::Action prepareActiveScene = {});
  // The same, also loading `subScene` as an additional scene.
  bool LoadScene(const std::string& sceneName, const std::string& subScene, LoadingComponent::Predicate funcWaiting,
                 LoadingComponent::Action prepareActiveScene);

 private:
  LoadingComponent* MakeScreen();
  void KeepObjects();
};

}  // namespace Zelvane::Loader
