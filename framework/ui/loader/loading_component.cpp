// The loading screen's per-frame flow: progress (virtual or real), the press-any-key stage, backgrounds and hints.
#include "framework/ui/loader/loading_component.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "framework/helpers/c.h"
#include "platform/anim/animator.h"
#include "platform/assets/component_registration.h"
#include "platform/async/routine_scheduler.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace Zelvane::Loader {

namespace {

// Drives one loading screen from the request to its own destruction. A static LoadScene looks up
// the published instance and calls Begin, which starts the scene operation with activation held.
// From then on Update picks the virtual or the real path each frame; both fade the screen in,
// allow activation, and end either in the press-any-key stage or in a plain fade-out. The instance
// reference and processLoading are static and shared by all screens, so SetInstance must come
// before LoadScene, and an engine reset clears both.
Engine::Ref<LoadingComponent>& InstanceRef() {
  static Engine::Ref<LoadingComponent> screen;
  return screen;
}

// The static state belongs to one engine run; an engine reset starts over.
void EnsureResetHandler() {
  // The static initialiser runs once, so calling this from both SetInstance and Begin still adds a
  // single handler.
  static const bool added = [] {
    Engine::FrameLoop::AddResetHandler([] {
      InstanceRef() = nullptr;
      LoadingComponent::processLoading = false;
    });
    return true;
  }();
  (void)added;
}

// Whole numbers as the invariant culture writes them: no grouping, no decimals, rounded half to even.
std::string RoundedText(float value) { return std::to_string(static_cast<long long>(std::nearbyint(value))); }

// Replaces every literal "{0}" in an editor text; other braces stay as they are.
std::string ReplacePlaceholder(std::string schema, const std::string& value) {
  const std::string token = "{0}";
  // The search resumes after the inserted value, so a value that itself held the token could not
  // loop forever. "Loading {0}%" with "43" becomes "Loading 43%".
  for (std::size_t at = schema.find(token); at != std::string::npos; at = schema.find(token, at + value.size())) {
    schema.replace(at, token.size(), value);
  }
  return schema;
}

// Looks at animator layer 0 only. A missing animator answers false, which is why callers may
// dereference the reference directly after a true result.
bool StateIs(const Engine::Ref<Engine::Animator>& animator, const char* state) {
  Engine::Animator* live = animator.Get();
  return live != nullptr && live->GetCurrentAnimatorStateInfo(0).IsName(state);
}

// The reference is taken by value and resolved again after the wait, because the object may have
// been destroyed in the meantime.
Engine::Routine DestroyAfter(Engine::Ref<Engine::GameObject> object, float seconds) {
  co_yield Engine::WaitForSeconds(seconds);
  if (Engine::GameObject* live = object.Get()) Engine::Object::Destroy(live);
}

}  // namespace

bool LoadingComponent::processLoading = false;

void SpinnerItem::UpdateValue(float) {}
void ProcessSpinnerItem::UpdateValue(float) {}

LoadingComponent* LoadingComponent::instance() { return InstanceRef().Get(); }

void LoadingComponent::SetInstance(LoadingComponent* screen) {
  EnsureResetHandler();
  InstanceRef() = screen;
}

// ---- starting a load -------------------------------------------------------------------------------------------

void LoadingComponent::LoadScene(const std::string& sceneName, Predicate funcWaiting, Action prepareActiveScene,
                                 const Engine::UI::UIEvent<>* onBeginEvent,
                                 const Engine::UI::UIEvent<>* onFinishEvent) {
  // With no screen published the request is dropped after the log: neither the callbacks nor the
  // events run.
  LoadingComponent* screen = instance();
  if (screen == nullptr) {
    Engine::Debug::LogError("[Loading] No loading screen to load scene '" + sceneName + "' under");
    return;
  }
  screen->Begin(sceneName, nullptr, std::move(funcWaiting), std::move(prepareActiveScene), onBeginEvent,
                onFinishEvent);
}

void LoadingComponent::LoadScene(const std::string& sceneName, const std::string& subScene, Predicate funcWaiting,
                                 Action prepareActiveScene, const Engine::UI::UIEvent<>* onBeginEvent,
                                 const Engine::UI::UIEvent<>* onFinishEvent) {
  LoadingComponent* screen = instance();
  if (screen == nullptr) {
    Engine::Debug::LogError("[Loading] No loading screen to load scene '" + sceneName + "' under");
    return;
  }
  screen->Begin(sceneName, &subScene, std::move(funcWaiting), std::move(prepareActiveScene), onBeginEvent,
                onFinishEvent);
}

// Shared start of both overloads; a null subScene means there is no additional scene. Progress,
// the virtual clock and the finish flag are not reset here, so it counts on a fresh screen, as
// Loading makes for each load.
void LoadingComponent::Begin(const std::string& sceneName, const std::string* subScene, Predicate funcWaiting,
                             Action prepareActiveScene, const Engine::UI::UIEvent<>* onBeginEvent,
                             const Engine::UI::UIEvent<>* onFinishEvent) {
  EnsureResetHandler();
  processLoading = true;
  // The Single load below replaces the current scene, and the screen has to outlive it to keep
  // covering the change.
  Engine::Object::DontDestroyOnLoad(gameObject());
  _waitingComplete = std::move(funcWaiting);
  _prepareActiveScene = std::move(prepareActiveScene);
  // A copy: the launcher that owns the event may go with the old scene before the end is raised.
  if (onFinishEvent != nullptr) _onFinishAction = *onFinishEvent;
  else _onFinishAction.reset();
  _isWaitingPrepareActiveScene = false;
  gameObject()->SetActive(true);

  _loadingOperation = Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Single);
  if (!_loadingOperation) {
    // Nothing will ever activate: take the screen away rather than cover the game for good.
    Engine::Debug::LogError("[Loading] Can not load scene '" + sceneName + "'");
    // This exit comes before the sub-scene load and the begin events, so a failed start raises
    // neither begin nor finish events.
    destroyRequested_ = true;
    Engine::Object::Destroy(gameObject());
    return;
  }
  if (subScene != nullptr) {
    _loadingOperationSubScene = Engine::SceneManager::LoadSceneAsync(*subScene, Engine::LoadSceneMode::Additive);
  }
  if (onBeginEvent != nullptr) onBeginEvent->Invoke();
  onBeginEvents.Invoke();
  // Activation stays held until AllowActivation. The virtual path calls it once its clock has run
  // out and the caller is ready, the real path once the screen is fully opaque or the operation is
  // done with the key stage enabled.
  _loadingOperation->SetAllowSceneActivation(false);
}

// ---- lifecycle -------------------------------------------------------------------------------------------------

void LoadingComponent::Awake() {
  // A group is added when the template has none, because Alpha() reads 0 without one and
  // UpdateReal waits for an alpha of 1 before it allows activation.
  if (!canvasGroup) {
    Engine::UI::CanvasGroup* group = gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    if (group == nullptr) group = gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    canvasGroup = group;
  }
  // Starts invisible so that FadeIn can bring the screen up; at the default fading speed of 2 that
  // takes about half a second.
  SetAlpha(0.0F);
}

void LoadingComponent::Start() {
  if (isHints) ShowRandomHint();
  if (enableRandomBackground) {
    ShowRandomBackground();
  } else {
    // The animator is switched off for a single picture, since its states only serve the changing
    // backgrounds.
    if (Engine::Animator* animator = backgroundAnimator.Get()) animator->SetEnabled(false);
    if (Engine::UI::Image* image = background.Get()) image->SetSprite(singleBackgroundSprite);
  }
  countdown_ = static_cast<float>(pakCountdownTimer);
  if (enablePressAnyKey) {
    if (Engine::UI::Slider* slider = sliderCountdownPak.Get()) {
      // The maximum is set before the value, so a slider that clamps to its range accepts the full
      // countdown.
      slider->SetMaxValue(countdown_);
      slider->SetValue(countdown_);
    }
  }
  if (Engine::Animator* animator = backgroundAnimator.Get()) animator->speed = backgroundFadingSpeed;
  SetProgress(0.0F);
}

void LoadingComponent::Update() {
  // Idle until Begin has an operation, so both update paths may use _loadingOperation without a
  // null check.
  if (!processLoading || !_loadingOperation) return;
  const float dt = Engine::Time::deltaTime();
  if (enableVirtualLoading) UpdateVirtual(dt);
  else UpdateReal(dt);
}

// ---- progress --------------------------------------------------------------------------------------------------

void LoadingComponent::UpdateVirtual(float dt) {
  const float total = virtualLoadTime;
  // The first 40% run at a third of the speed.
  if (progress_ < 0.4F) {
    SetProgress(progress_ + dt / total / 3.0F);
    _currentTimeLoading += dt / 3.0F;
  } else {
    SetProgress(progress_ + dt / total);
    _currentTimeLoading += dt;
  }
  ShowPercentage();

  // The clock, not the bar, decides when this phase ends. The real operation's progress is not
  // consulted on this path.
  if (_currentTimeLoading < total) {
    FadeIn(dt);
    UpdateBackgroundsAndHints(dt);
    return;
  }
  if (!_isWaitingPrepareActiveScene) {
    // The flag makes the prepare callback run once, ahead of the first readiness check, so the
    // check may depend on work that the callback starts.
    _isWaitingPrepareActiveScene = true;
    if (_prepareActiveScene) _prepareActiveScene();
  }
  // The caller is not ready: hold everything, backgrounds and hints included.
  if (_waitingComplete && !_waitingComplete()) return;
  AllowActivation();
  if (enablePressAnyKey) {
    UpdatePressAnyKey(dt);
    // The key stage does its own fading and calls UpdateBackgroundsAndHints itself; falling
    // through would advance those timers twice in one frame.
    return;
  }
  FadeOutAndFinish(dt);
  UpdateBackgroundsAndHints(dt);
}

// Shows the operation's own progress. The caller's readiness check and prepare callback are used
// by the virtual path only.
void LoadingComponent::UpdateReal(float dt) {
  SetProgress(_loadingOperation->progress());
  ShowPercentage();
  const bool done = _loadingOperation->isDone();
  if (done && enablePressAnyKey) {
    AllowActivation();
    UpdatePressAnyKey(dt);
    return;
  }
  if (done) {
    // Reaching done without the key stage means activation was already allowed by an earlier
    // frame's opaque check below, so the fade-out uncovers the new scene.
    FadeOutAndFinish(dt);
  } else {
    FadeIn(dt);
    // The new scene appears only once the screen covers everything.
    if (Alpha() >= 1.0F) AllowActivation();
  }
  UpdateBackgroundsAndHints(dt);
}

// Runs every frame of the stage and has two phases: counting down while listening for the key,
// then fading once _enableFading is set. The finish events go out on the first frame here, before
// any key press, unlike the plain fade-out, which raises them at the end.
void LoadingComponent::UpdatePressAnyKey(float dt) {
  InvokeFinishEvents();
  // Play is issued only while the start state is current, so the switch animation is not restarted
  // on later frames.
  if (StateIs(mainLoadingAnimator, "main_start")) mainLoadingAnimator->Play("main_switch_pak");
  if (_enableFading) {
    SetAlpha(Alpha() - fadingAnimationSpeed * dt);
  } else {
    countdown_ = std::max(0.0F, countdown_ - dt);
    if (Engine::UI::Slider* slider = sliderCountdownPak.Get()) {
      slider->SetValue(slider->value() - dt);
      // With a slider present its value replaces the countdown just computed, so label, slider and
      // end condition agree. The countdown reaches zero only if the slider's range does.
      countdown_ = slider->value();
    }
    // Halves round to the even number, so 2.5 seconds shows "2" and 3.5 shows "4".
    if (Engine::UI::Text* label = txtCountdownPak.Get()) label->SetText(RoundedText(countdown_));
    if (countdown_ <= 0.0F) BeginFinalFade();
  }
  // Tested again because the countdown may have just started the fade; a key press in the same
  // frame would otherwise schedule a second destruction.
  if (!_enableFading) {
    const bool pressed = useSpecificKey ? Engine::Input::GetKeyDown(keyCode) : Engine::Input::anyKeyDown();
    if (pressed) BeginFinalFade();
  }
  UpdateBackgroundsAndHints(dt);
}

// Destruction is timed rather than tied to alpha. With the defaults, alpha falls from 1 to 0 in
// about 0.5 seconds and the object goes after 1.5; a slower fade needs a longer timeDelayDestroy
// or it is cut short.
void LoadingComponent::BeginFinalFade() {
  _enableFading = true;
  Engine::RoutineScheduler::RunCoroutine(DestroyAfter(Engine::Ref<Engine::GameObject>(gameObject()), timeDelayDestroy));
  if (Engine::UI::CanvasGroup* group = canvasGroup.Get()) {
    // Input is released at once, so the fading screen no longer blocks clicks on the scene
    // beneath.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
}

// Called again on later frames by both paths, so it only sets the flag and keeps no state of its
// own.
void LoadingComponent::AllowActivation() {
  if (_loadingOperation) _loadingOperation->SetAllowSceneActivation(true);
}

void LoadingComponent::SetProgress(float value) {
  // Clamped because the virtual path's last step usually overshoots 1.
  progress_ = std::clamp(value, 0.0F, 1.0F);
  if (Engine::UI::Slider* bar = progressBar.Get()) bar->SetValue(progress_);
}

void LoadingComponent::ShowPercentage() {
  // Rounds to a whole percent: 0.426 shows 43. shownPercent_ starts at -1, so the first 0% is
  // written too.
  const int percent = static_cast<int>(std::nearbyint(progress_ * 100.0F));
  if (percent == shownPercent_) return;  // the label changes only when the number does
  shownPercent_ = percent;
  if (Engine::UI::Text* label = txtStatus.Get()) label->SetText(ReplacePlaceholder(statusSchema, std::to_string(percent)));
}

float LoadingComponent::Alpha() const {
  const Engine::UI::CanvasGroup* group = canvasGroup.Get();
  return group != nullptr ? group->alpha() : 0.0F;
}

void LoadingComponent::SetAlpha(float alpha) {
  if (Engine::UI::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

void LoadingComponent::FadeIn(float dt) {
  // The last step may ask for slightly more than 1, which is why callers test for at least 1 and
  // not for equality.
  if (Alpha() < 1.0F) SetAlpha(Alpha() + fadingAnimationSpeed * dt);
}

void LoadingComponent::FadeOutAndFinish(float dt) {
  SetAlpha(Alpha() - fadingAnimationSpeed * dt);
  if (Alpha() > 0.0F) return;
  // The flag keeps Destroy to one call should another update arrive before the object is gone.
  // This component is still used after that call, so the code relies on Destroy not freeing it
  // immediately.
  if (!destroyRequested_) {
    destroyRequested_ = true;
    Engine::Object::Destroy(gameObject());
  }
  InvokeFinishEvents();
}

void LoadingComponent::InvokeFinishEvents() {
  if (_onFinishInvoked) return;
  // Set before the events are raised, so a handler that leads back here cannot raise them twice.
  // The screen's own event goes first, then the launcher's copy.
  _onFinishInvoked = true;
  onFinishEvents.Invoke();
  if (_onFinishAction) _onFinishAction->Invoke();
}

// ---- backgrounds and hints -------------------------------------------------------------------------------------

void LoadingComponent::ShowRandomBackground() {
  Engine::UI::Image* image = background.Get();
  if (image == nullptr) return;
  image->SetSprite(C::PickRandom(backgroundCollection));
}

void LoadingComponent::ShowRandomHint() {
  if (Engine::UI::Text* label = txtHints.Get()) label->SetText(C::PickRandom(hintsCollection));
}

// Advances two independent timers, one for the picture and one for the hint. It must run at most
// once per frame, or both would change too early.
void LoadingComponent::UpdateBackgroundsAndHints(float dt) {
  Engine::UI::Image* image = background.Get();
  if (enableRandomBackground && isAutoChangeBg) {
    _currentTimeChangeBg += dt;
    if (_currentTimeChangeBg >= timeAutoChangeBg) {
      // Once the interval has passed, the timer is left running while the animator works: a
      // picture in "bg_fadein" is sent to "bg_fadeout", and the sprite is swapped only in
      // "bg_wait". Resetting the timer earlier would delay the swap by another full interval.
      if (StateIs(backgroundAnimator, "bg_fadein")) {
        backgroundAnimator->Play("bg_fadeout");
      } else if (StateIs(backgroundAnimator, "bg_wait")) {
        if (image != nullptr) {
          Engine::Sprite* next = C::PickRandom(backgroundCollection);
          // One redraw makes an immediate repeat less likely but does not exclude it; a loop would
          // never end with a single-entry collection.
          if (next == image->sprite()) next = C::PickRandom(backgroundCollection);
          image->SetSprite(next);
        }
        _currentTimeChangeBg = 0.0F;
      }
    }
  } else if (enableRandomBackground) {
    // Settles on one random picture when automatic changes are off. Clearing
    // enableRandomBackground at the end makes this branch run once; without that a new picture
    // would be drawn every frame.
    ShowRandomBackground();
    // White removes any tint or transparency left on the image, which would otherwise stay once
    // the animator is disabled.
    if (image != nullptr && !(image->color() == Engine::Color::white())) image->SetColor(Engine::Color::white());
    if (Engine::Animator* animator = backgroundAnimator.Get()) animator->SetEnabled(false);
    enableRandomBackground = false;
  }

  if (isHints && isChangeHintsWithTimer) {
    _currentHintsTime += dt;
    if (_currentHintsTime >= hintsLifeTime) {
      if (Engine::UI::Text* label = txtHints.Get()) {
        std::string next = C::PickRandom(hintsCollection);
        // As with backgrounds, a repeated hint is redrawn once only.
        if (next == label->text()) next = C::PickRandom(hintsCollection);
        label->SetText(std::move(next));
      }
      // Restarts from zero, so time beyond hintsLifeTime is dropped and not carried into the next
      // hint.
      _currentHintsTime = 0.0F;
    }
  }
}

// ---- template fields -------------------------------------------------------------------------------------------

ZELVANE_COMPONENT(SpinnerItem) {}

ZELVANE_COMPONENT(ProcessSpinnerItem) { fields.Add("slider", &ProcessSpinnerItem::slider); }

ZELVANE_COMPONENT(LoadingComponent) {
  // Each string is the name a template uses for the member, so renaming a member should leave its
  // string alone. Editor-only settings such as pakFont and spinnerIndex are listed as well, though
  // the per-frame flow does not read them; running state such as progress_ is not listed.
  fields.Add("enablePressAnyKey", &LoadingComponent::enablePressAnyKey)
      .Add("pakSize", &LoadingComponent::pakSize)
      .Add("pakFont", &LoadingComponent::pakFont)
      .Add("pakColor", &LoadingComponent::pakColor)
      .Add("pakText", &LoadingComponent::pakText)
      .Add("txtPak", &LoadingComponent::txtPak)
      .Add("txtCountdownPak", &LoadingComponent::txtCountdownPak)
      .Add("sliderCountdownPak", &LoadingComponent::sliderCountdownPak)
      .Add("keyCode", &LoadingComponent::keyCode)
      .Add("useSpecificKey", &LoadingComponent::useSpecificKey)
      .Add("pakCountdownTimer", &LoadingComponent::pakCountdownTimer)
      .Add("spinnerColor", &LoadingComponent::spinnerColor)
      .Add("spinnerItem", &LoadingComponent::spinnerItem)
      .Add("spinnerParent", &LoadingComponent::spinnerParent)
      .Add("spinnerIndex", &LoadingComponent::spinnerIndex)
      .Add("background", &LoadingComponent::background)
      .Add("singleBackgroundSprite", &LoadingComponent::singleBackgroundSprite)
      .Add("backgroundCollection", &LoadingComponent::backgroundCollection)
      .Add("isAutoChangeBg", &LoadingComponent::isAutoChangeBg)
      .Add("timeAutoChangeBg", &LoadingComponent::timeAutoChangeBg)
      .Add("backgroundFadingSpeed", &LoadingComponent::backgroundFadingSpeed)
      .Add("backgroundAnimator", &LoadingComponent::backgroundAnimator)
      .Add("enableStatusLabel", &LoadingComponent::enableStatusLabel)
      .Add("txtStatus", &LoadingComponent::txtStatus)
      .Add("statusFont", &LoadingComponent::statusFont)
      .Add("statusSize", &LoadingComponent::statusSize)
      .Add("statusColor", &LoadingComponent::statusColor)
      .Add("statusSchema", &LoadingComponent::statusSchema)
      .Add("isHints", &LoadingComponent::isHints)
      .Add("txtHints", &LoadingComponent::txtHints)
      .Add("hintsFont", &LoadingComponent::hintsFont)
      .Add("hintsColor", &LoadingComponent::hintsColor)
      .Add("hintsFontSize", &LoadingComponent::hintsFontSize)
      .Add("isChangeHintsWithTimer", &LoadingComponent::isChangeHintsWithTimer)
      .Add("hintsLifeTime", &LoadingComponent::hintsLifeTime)
      .Add("hintsCollection", &LoadingComponent::hintsCollection)
      .Add("canvasGroup", &LoadingComponent::canvasGroup)
      .Add("progressBar", &LoadingComponent::progressBar)
      .Add("mainLoadingAnimator", &LoadingComponent::mainLoadingAnimator)
      .Add("virtualLoadTime", &LoadingComponent::virtualLoadTime)
      .Add("enableVirtualLoading", &LoadingComponent::enableVirtualLoading)
      .Add("enableRandomBackground", &LoadingComponent::enableRandomBackground)
      .Add("fadingAnimationSpeed", &LoadingComponent::fadingAnimationSpeed)
      .Add("timeDelayDestroy", &LoadingComponent::timeDelayDestroy)
      .Add("onBeginEvents", &LoadingComponent::onBeginEvents)
      .Add("onFinishEvents", &LoadingComponent::onFinishEvents)
      .Add("updateHelper", &LoadingComponent::updateHelper);
}

}  // namespace Zelvane::Loader
