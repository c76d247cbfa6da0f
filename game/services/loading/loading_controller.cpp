// The loading scene's start-up, bar and wait for the services.
#include "game/services/loading/loading_controller.h"

#include <cmath>
#include <string>

#include "game/services/ads/ads_manager.h"
#include "game/services/analytics/firebase_manager.h"
#include "game/services/loading/keep_across_scenes.h"
#include "platform/anim/tween/tweening.h"
#include "platform/assets/component_registration.h"
#include "platform/async/coroutines.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/system/format.h"

// Both calls return at once; their results are polled later by WaitForServices.
void LoadingController::Awake() {
  AdsManager::Initialize();
  FirebaseManager::Initialize();
}

void LoadingController::Start() {
  _operation = Engine::SceneManager::LoadSceneAsync(kGamePlayScene, Engine::LoadSceneMode::Single);
  // Held so that a quick load cannot switch scenes before the bar and services are done;
  // WaitForServices releases it.
  if (_operation) _operation->SetAllowSceneActivation(false);

  // The bar shows time, not load progress.
  ShowProgress(0.0f);
  // Runs progress_ from 0 to 1 over TimeLoading seconds, which makes that the minimum loading
  // time. Its end sets flagDoneProgress, which WaitForServices needs on every path out of its
  // loop.
  Tweening::To<float>([this] { return progress_; }, [this](float fill) { progress_ = fill; }, 1.0f, TimeLoading)
      .SetTarget(this)
      .OnUpdate([this] { ShowProgress(progress_); })
      .OnComplete([this] { flagDoneProgress = true; });

  Engine::StartCoroutine(this, WaitForServices());
}

void LoadingController::ShowProgress(float fill) {
  progress_ = fill;
  if (Engine::UI::Image* bar = ProgressBar.Get()) bar->SetFillAmount(fill);
  if (Engine::UI::Text* label = LoadingText.Get())
    label->SetText(System::String::Format(kLoadingLabel, static_cast<int>(std::floor(fill * 100.0f))));
}

// Checks once per frame. The service limit counts from the full bar, not from the start: a bar
// full at second 5 gives up at about second 15.
Engine::Routine LoadingController::WaitForServices() {
  // Negative means the full bar has not been seen yet.
  float barDoneAt = -1.0f;
  for (;;) {
    const bool adsReady = AdsManager::IsInitialized();
    const bool remoteConfigReady = FirebaseManager::IsInitialized;
    if (adsReady && remoteConfigReady && flagDoneProgress) break;
    if (flagDoneProgress) {
      // Unscaled time keeps the limit in real seconds whatever the game's time scale is.
      const float now = Engine::Time::unscaledTime();
      if (barDoneAt < 0.0f) {
        barDoneAt = now;
      } else if (now - barDoneAt >= kServiceWaitLimit) {
        std::string missing;
        if (!adsReady) missing += "ads";
        if (!remoteConfigReady) missing += missing.empty() ? "remote configuration" : " and remote configuration";
        Engine::Debug::LogWarning("Loading goes on without " + missing + ": not ready after " +
                                  std::to_string(static_cast<int>(kServiceWaitLimit)) + " seconds.");
        break;
      }
    }
    co_yield nullptr;
  }
  // Reached both when all is ready and after the time limit, so the held scene is released either
  // way.
  if (_operation) _operation->SetAllowSceneActivation(true);
}

// Only these fields can be set from a template; the flag and the operation are run-time state.
ZELVANE_COMPONENT(LoadingController) {
  fields.Add("ProgressBar", &LoadingController::ProgressBar)
      .Add("LoadingText", &LoadingController::LoadingText)
      .Add("TimeLoading", &LoadingController::TimeLoading);
}

void RegisterLoadingComponents() {
  ZELVANE_USE_COMPONENT(LoadingController);
  ZELVANE_USE_COMPONENT(KeepAcrossScenes);
}
