// LoadingController: the first scene's component. It starts the ad glue and the analytics and remote-configuration
// start-up, loads the gameplay scene in the background with its activation held, runs a progress bar over the
// minimum loading time, and lets the gameplay scene in once the ad facade is initialised, the remote
// configuration is done and the bar is full. Main thread only.
#pragma once

#include <memory>

#include "platform/assets/scene_manager.h"
#include "platform/async/routine.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class LoadingController : public Engine::MonoBehaviour {
public:
  static constexpr const char* kGamePlayScene = "GamePlayScene";
  static constexpr const char* kLoadingLabel = "Loading... {0}%";
  // How long, once the bar is full, the scene waits for a service that has not reported before it goes on
  // without it (real seconds). Long enough for a slow fetch or ad start on a phone, short enough that a service
  // that never reports does not keep the player out of the game.
  static constexpr float kServiceWaitLimit = 10.0f;

  Engine::Ref<Engine::UI::Image> ProgressBar;
  Engine::Ref<Engine::UI::Text> LoadingText;
  float TimeLoading = 5.0f;

  bool flagDoneProgress = false;
  std::shared_ptr<Engine::AsyncOperation> _operation;

  void Awake() override;
  void Start() override;

private:
  void ShowProgress(float fill);
  Engine::Routine WaitForServices();

  float progress_ = 0.0f;
};

// Registers LoadingController and KeepAcrossScenes with the template registry (once, before loading content).
void RegisterLoadingComponents();
