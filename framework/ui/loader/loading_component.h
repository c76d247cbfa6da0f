// The framework's loading screen: covers a scene change with a progress bar and percentage label, optional hints
// and changing backgrounds, lets the new scene activate, optionally waits for a key, then fades out and destroys
// itself. Progress is the real load's, or a virtual one that runs over a set time and can wait for the caller.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/scene_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/input.h"
#include "platform/engine/ref.h"
#include "platform/math/color.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_event.h"

namespace Engine {
class Animator;
class Transform;
namespace UI {
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Zelvane::Loader {

// Editor templates for the spinner setup; they do nothing while running.
class SpinnerItem : public Engine::MonoBehaviour {
 public:
  virtual void UpdateValue(float value);
};

class ProcessSpinnerItem : public SpinnerItem {
 public:
  Engine::Ref<Engine::UI::Slider> slider;
  void UpdateValue(float value) override;
};

class LoadingComponent : public Engine::MonoBehaviour {
 public:
  using Predicate = std::function<bool()>;
  using Action = std::function<void()>;

  // The screen in use (null when none or destroyed).
  static LoadingComponent* instance();
  static void SetInstance(LoadingComponent* screen);
  // A load has been started (never cleared while running; an engine reset clears it).
  static bool processLoading;

  // Starts loading `sceneName` as the only scene with its activation held, under the current instance's screen.
  // `onBeginEvent` / `onFinishEvent` (either may be null) are raised at the start and once at the end.
  static void LoadScene(const std::string& sceneName, Predicate funcWaiting, Action prepareActiveScene,
                        const Engine::UI::UIEvent<>* onBeginEvent, const Engine::UI::UIEvent<>* onFinishEvent);
  // As above, also loading `subScene` as an additional scene (activation allowed) before the begin events.
  static void LoadScene(const std::string& sceneName, const std::string& subScene, Predicate funcWaiting,
                        Action prepareActiveScene, const Engine::UI::UIEvent<>* onBeginEvent,
                        const Engine::UI::UIEvent<>* onFinishEvent);

  // Press-any-key stage.
  bool enablePressAnyKey = false;
  float pakSize = 35.0F;                          // editor
  std::string pakFont;                            // editor
  Engine::Color pakColor = Engine::Color::white();  // editor
  std::string pakText = "Press {KEY} to continue";  // editor
  Engine::Ref<Engine::UI::Text> txtPak;           // editor
  Engine::Ref<Engine::UI::Text> txtCountdownPak;
  Engine::Ref<Engine::UI::Slider> sliderCountdownPak;
  Engine::KeyCode keyCode = Engine::KeyCode::Space;
  bool useSpecificKey = false;
  int pakCountdownTimer = 5;

  // Spinner (editor).
  Engine::Color spinnerColor = Engine::Color::white();
  Engine::Ref<Engine::GameObject> spinnerItem;
  Engine::Ref<Engine::Transform> spinnerParent;
  int spinnerIndex = 0;

  // Backgrounds.
  Engine::Ref<Engine::UI::Image> background;
  Engine::Sprite* singleBackgroundSprite = nullptr;
  std::vector<Engine::Sprite*> backgroundCollection;
  bool isAutoChangeBg = false;
  float timeAutoChangeBg = 5.0F;
  float backgroundFadingSpeed = 1.0F;
  Engine::Ref<Engine::Animator> backgroundAnimator;

  // Percentage label.
  bool enableStatusLabel = false;  // editor
  Engine::Ref<Engine::UI::Text> txtStatus;
  std::string statusFont;  // editor
  float statusSize = 24.0F;  // editor
  Engine::Color statusColor = Engine::Color::white();  // editor
  std::string statusSchema = "Loading {0}%";

  // Hints.
  bool isHints = false;
  Engine::Ref<Engine::UI::Text> txtHints;
  std::string hintsFont;  // editor
  Engine::Color hintsColor = Engine::Color::white();  // editor
  float hintsFontSize = 0.0F;  // editor
  bool isChangeHintsWithTimer = false;
  float hintsLifeTime = 5.0F;
  std::vector<std::string> hintsCollection;

  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::UI::Slider> progressBar;
  Engine::Ref<Engine::Animator> mainLoadingAnimator;
  float virtualLoadTime = 5.0F;
  bool enableVirtualLoading = false;
  bool enableRandomBackground = true;
  float fadingAnimationSpeed = 2.0F;
  float timeDelayDestroy = 1.5F;
  Engine::UI::UIEvent<> onBeginEvents;
  Engine::UI::UIEvent<> onFinishEvents;
  bool updateHelper = false;  // not read

  void Awake() override;
  void Start() override;
  void Update() override;

  // The progress shown (0 to 1), the virtual clock, and the stage flags, for tests and tooling.
  float Progress() const noexcept { return progress_; }
  float CurrentTimeLoading() const noexcept { return _currentTimeLoading; }
  bool IsFading() const noexcept { return _enableFading; }
  bool FinishInvoked() const noexcept { return _onFinishInvoked; }
  // The countdown of the press-any-key stage, in seconds.
  float Countdown() const noexcept { return countdown_; }
  const std::shared_ptr<Engine::AsyncOperation>& LoadingOperation() const noexcept { return _loadingOperation; }
  const std::shared_ptr<Engine::AsyncOperation>& LoadingOperationSubScene() const noexcept {
    return _loadingOperationSubScene;
  }

 private:
  void Begin(const std::string& sceneName, const std::string* subScene, Predicate funcWaiting,
             Action prepareActiveScene, const Engine::UI::UIEvent<>* onBeginEvent,
             const Engine::UI::UIEvent<>* onFinishEvent);
  void UpdateVirtual(float dt);
  void UpdateReal(float dt);
  void UpdatePressAnyKey(float dt);
  void UpdateBackgroundsAndHints(float dt);
  void SetProgress(float value);
  void ShowPercentage();
  void FadeIn(float dt);
  // Fades out; destroys the screen and raises the finish events once the screen is invisible.
  void FadeOutAndFinish(float dt);
  void InvokeFinishEvents();
  void BeginFinalFade();
  void AllowActivation();
  void ShowRandomBackground();
  void ShowRandomHint();
  float Alpha() const;
  void SetAlpha(float alpha);

  bool _enableFading = false;
  float _currentTimeChangeBg = 0.0F;
  float _currentHintsTime = 0.0F;
  float _currentTimeLoading = 0.0F;
  bool _onFinishInvoked = false;
  std::shared_ptr<Engine::AsyncOperation> _loadingOperation;
  std::shared_ptr<Engine::AsyncOperation> _loadingOperationSubScene;
  Predicate _waitingComplete;
  Action _prepareActiveScene;
  bool _isWaitingPrepareActiveScene = false;
  std::optional<Engine::UI::UIEvent<>> _onFinishAction;

  float progress_ = 0.0F;
  int shownPercent_ = -1;
  // The press-any-key countdown; mirrored to the slider when there is one, so the stage ends without one too.
  float countdown_ = 0.0F;
  bool destroyRequested_ = false;
};

// Registers the loading screen's components with the template loader.
void RegisterLoaderComponents();

}  // namespace Zelvane::Loader
