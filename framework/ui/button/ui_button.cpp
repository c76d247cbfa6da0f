// The framework button's clicks, lock, long-click watch and press motions. Three waiting mechanisms meet here:
// the click routine is an engine routine on the button (it stops with the object), the lock and the long-click
// watch run on the routine scheduler, and the press motions poll their tweens on the async task library.
#include "framework/ui/button/ui_button.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "framework/tween/core/i_tween.h"
#include "framework/tween/shortcuts/tween_extension.h"
#include "platform/async/async_tasks.h"
#include "platform/async/coroutines.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"

namespace Zelvane::UI {

using Engine::UI::InputButton;
using Engine::UI::PointerEventData;

// Pointer events set the press flags, and the click routine, the long-click watch and the press
// motions act on them. A press clears isRelease_ and isPrevent_, may start the watch and starts
// the motion; release or exit ends the press. A click then goes through StartClick to IeExecute,
// which branches on clickType. Whatever runs on the scheduler or task library holds a Ref to the
// button and resolves it again after each wait. OnDisable ends all of this and puts the resting
// state back.
Engine::Transform* UIButton::AffectObject() const {
  if (isAffectToSelf) {
    Engine::UI::Graphic* graphic = targetGraphic();
    return graphic != nullptr ? graphic->transform() : nullptr;
  }
  return affectObject.Get();
}

// True for the types whose click IeExecute raises at once. Delayed raises its own only after the
// double-click window, so it does not count here.
bool UIButton::IsDetectSingleClick() const noexcept {
  return clickType == EButtonClickType::OnlySingleClick || clickType == EButtonClickType::LongClick ||
         clickType == EButtonClickType::Instant;
}

bool UIButton::IsDetectDoubleClick() const noexcept {
  return clickType == EButtonClickType::OnlyDoubleClick || clickType == EButtonClickType::Instant ||
         clickType == EButtonClickType::Delayed;
}

bool UIButton::IsDetectLongCLick() const noexcept { return clickType == EButtonClickType::LongClick; }

// Once the long click has fired, _longClickDone must stay set: StartClick needs it to swallow the
// click that follows the release.
void UIButton::CancelLongClick() {
  if (clickType == EButtonClickType::LongClick && !_longClickDone) ResetLongClick();
}

void UIButton::Awake() {
  // Every framework button draws an image; one is added when the object has none.
  if (GetComponent<Engine::UI::Image>() == nullptr) gameObject()->AddComponent<Engine::UI::Image>();
  Button::Awake();
  // Read once, here. A later change of the resting scale has to come through SetDefaultScale, and
  // with nothing to affect it stays (1, 1, 1).
  if (Engine::Transform* affected = AffectObject()) defaultScale_ = affected->localScale();
}

void UIButton::OnDisable() {
  Button::OnDisable();
  // The scheduler's routines do not stop with the object, so they are killed by handle.
  Engine::RoutineScheduler::KillCoroutines(_routineMultiple);
  Engine::RoutineScheduler::KillCoroutines(_routineLongClick);
  _routineMultiple = {};
  _routineLongClick = {};
  // The killed IeDisableButton can no longer lift its lock, so the lock is lifted here.
  SetInteractable(true);
  // IeExecute stops with the object and may never reach its own cleanup. A _doubleClickTimer left
  // at 0.15 would leave only 0.05 of the next 0.2 second window.
  _clickedOnce = false;
  _longClickDone = false;
  _doubleClickTimer = 0.0F;
  _longClickTimer = 0.0F;
  // A press cut short by the disable is over: no release is owed for it.
  isRelease_ = true;
  isPrevent_ = false;
  // Running motions would otherwise scale the transform away from its resting scale again after the reset.
  ++motionGeneration_;
  for (const auto& tween : motionTweens_) {
    if (tween->IsPlaying()) tween->Kill();
  }
  motionTweens_.clear();
  if (Engine::Transform* affected = AffectObject()) affected->SetLocalScale(defaultScale_);
}

void UIButton::OnPointerDown(PointerEventData& eventData) {
  Button::OnPointerDown(eventData);
  isRelease_ = false;
  isPrevent_ = false;
  // Only an interactable button starts the watch, but MotionDown runs either way, since
  // ChosenMotion has a set for the other case.
  if (clickType == EButtonClickType::LongClick && IsInteractable()) RegisterLongClick();
  MotionDown();
}

void UIButton::OnPointerUp(PointerEventData& eventData) {
  // OnPointerExit already releases through this method, so the real release that comes later finds
  // isRelease_ set and raises nothing twice.
  if (isRelease_) return;
  Button::OnPointerUp(eventData);
  isRelease_ = true;
  onPointerUp.Invoke();
  if (clickType == EButtonClickType::LongClick && !_longClickDone) ResetLongClick();
  MotionUp();
}

void UIButton::OnPointerExit(PointerEventData& eventData) {
  if (isRelease_) return;
  Button::OnPointerExit(eventData);
  // Set before the release, so listeners of onPointerUp already see IsPrevent() as true.
  isPrevent_ = true;
  OnPointerUp(eventData);
}

void UIButton::OnPointerClick(PointerEventData& eventData) {
  // A normal release sets only isRelease_; both flags together mean the pointer left during the
  // press, and that click is dropped.
  if ((isRelease_ && isPrevent_) || !IsInteractable()) return;
  StartClick(eventData);
}

void UIButton::StartClick(PointerEventData& eventData) {
  // The click that ends a fired long press raises nothing; it only clears the state for the next
  // press.
  if (clickType == EButtonClickType::LongClick && _longClickDone) {
    ResetLongClick();
    return;
  }
  Engine::StartCoroutine(this, IeExecute(eventData.button));
}

// Builds a fresh event because a delayed click is raised frames after the original one was
// handled. The qualified call skips this class's OnPointerClick, which would start another click
// routine.
void UIButton::RaiseClick(InputButton button) {
  PointerEventData data;
  data.button = button;
  Button::OnPointerClick(data);
}

float UIButton::FrameTime() const {
  return ignoreTimeScale ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
}

Engine::Routine UIButton::IeExecute(InputButton button) {
  const EButtonClickType type = clickType;
  if (type == EButtonClickType::OnlySingleClick || type == EButtonClickType::LongClick ||
      type == EButtonClickType::Instant) {
    RaiseClick(button);
  }
  if (!allowMultipleClick && type == EButtonClickType::OnlySingleClick) {
    // Listeners of the click may just have made the button non-interactable; locking it then would
    // make it interactable again after timeDisableButton.
    if (IsInteractable()) {
      _routineMultiple = Engine::RoutineScheduler::RunCoroutine(IeDisableButton(Engine::Ref<UIButton>(this), timeDisableButton));
    }
    co_return;
  }
  if (type == EButtonClickType::OnlySingleClick || type == EButtonClickType::LongClick) co_return;

  // A second click inside the window: tell the waiting first click that it came.
  if (_clickedOnce || !(_doubleClickTimer < doubleClickInterval)) {
    _clickedOnce = false;
    co_return;
  }
  _clickedOnce = true;
  co_yield nullptr;
  while (true) {
    // The timeout is tested before the second click, so a click that arrives once the timer is
    // full makes no double click. With 0.1 second frames and a 0.2 window the timer goes 0, 0.1,
    // 0.2, and the third step after the click closes the window.
    if (_doubleClickTimer >= doubleClickInterval) {
      if (clickType == EButtonClickType::Delayed) RaiseClick(button);
      break;
    }
    if (!_clickedOnce) {
      ExecuteDoubleClick();
      break;
    }
    _doubleClickTimer += FrameTime();
    co_yield nullptr;
  }
  _doubleClickTimer = 0.0F;
  _clickedOnce = false;
}

void UIButton::ExecuteDoubleClick() {
  // Checked again because the button may have changed during the window. For Instant both clicks
  // have raised onClick by now.
  if (IsActive() && IsInteractable() && IsDetectDoubleClick()) onDoubleClick.Invoke();
}

// Static and holding a Ref, since the button can be destroyed during the wait. The duration is
// copied, so a later change of timeDisableButton affects the next lock only.
Engine::Routine UIButton::IeDisableButton(Engine::Ref<UIButton> button, float duration) {
  if (UIButton* self = button.Get()) self->SetInteractable(false);
  co_yield Engine::WaitForSeconds(duration);
  if (UIButton* self = button.Get()) self->SetInteractable(true);
}

void UIButton::RegisterLongClick() {
  if (_longClickDone || clickType != EButtonClickType::LongClick) return;
  // Kills an earlier watch and zeroes the timer, so one watch runs at a time and each press has to
  // last the full interval.
  ResetLongClick();
  _routineLongClick = Engine::RoutineScheduler::RunCoroutine(IeExcuteLongClick(Engine::Ref<UIButton>(this)));
}

Engine::Routine UIButton::IeExcuteLongClick(Engine::Ref<UIButton> button) {
  while (true) {
    UIButton* self = button.Get();
    if (self == nullptr) co_return;
    // Tested before the frame time is added: with an interval of 0.5 and 0.25 second frames the
    // timer goes 0, 0.25, 0.5 and the third step fires.
    if (self->_longClickTimer >= self->longClickInterval) {
      self->ExecuteLongClick();
      // Resolved again because a listener of onLongClick may have destroyed the button.
      if (UIButton* still = button.Get()) still->_longClickDone = true;
      co_return;
    }
    self->_longClickTimer += self->FrameTime();
    co_yield nullptr;
  }
}

void UIButton::ExecuteLongClick() {
  if (IsActive() && IsInteractable() && clickType == EButtonClickType::LongClick) onLongClick.Invoke();
}

void UIButton::ResetLongClick() {
  if (clickType != EButtonClickType::LongClick) return;
  _longClickDone = false;
  _longClickTimer = 0.0F;
  Engine::RoutineScheduler::KillCoroutines(_routineLongClick);
  _routineLongClick = {};
}

// Asked separately on press and on release, so the set follows IsInteractable() at that moment.
const UIButton::MotionData& UIButton::ChosenMotion() const {
  return (!IsInteractable() && isMotionUnableInteract) ? motionDataUnableInteract : motionData;
}

// Reads _endValue, so MotionDown or MotionUp must have set it first.
Engine::Vector3 UIButton::PressedScale() const {
  // The set's factor applies to x and y; z keeps the resting value (a zero z would flatten the transform).
  return Engine::Vector3(_endValue.x, _endValue.y, defaultScale_.z);
}

void UIButton::MotionDown() {
  if (!isMotion) return;
  const MotionData& data = ChosenMotion();
  // A resting scale of (2, 2, 1) with a factor of 0.92 gives a pressed scale of (1.84, 1.84, 1).
  _endValue = Engine::Vector2(defaultScale_.x * data.scale.x, defaultScale_.y * data.scale.y);
  // Normal splits its halves between press and release, Uniform plays both on the press, and Late
  // plays both on the release.
  switch (data.motion) {
    case EButtonMotion::Immediate:
      if (Engine::Transform* affected = AffectObject()) affected->SetLocalScale(PressedScale());
      break;
    case EButtonMotion::Normal:
      RunMotion(Engine::Ref<UIButton>(this), motionGeneration_, data, PressedScale(), true, false).Forget();
      break;
    case EButtonMotion::Uniform:
      RunMotion(Engine::Ref<UIButton>(this), motionGeneration_, data, PressedScale(), true, true).Forget();
      break;
    case EButtonMotion::Late:
      break;
  }
}

void UIButton::MotionUp() {
  if (!isMotion) return;
  const MotionData& data = ChosenMotion();
  _endValue = Engine::Vector2(defaultScale_.x * data.scale.x, defaultScale_.y * data.scale.y);
  switch (data.motion) {
    case EButtonMotion::Immediate:
      if (Engine::Transform* affected = AffectObject()) affected->SetLocalScale(defaultScale_);
      break;
    case EButtonMotion::Normal:
      // With down false RunMotion ignores the pressed scale and only tweens back to the resting
      // one.
      RunMotion(Engine::Ref<UIButton>(this), motionGeneration_, data, PressedScale(), false, true).Forget();
      break;
    case EButtonMotion::Uniform:
      break;
    case EButtonMotion::Late:
      RunMotion(Engine::Ref<UIButton>(this), motionGeneration_, data, PressedScale(), true, true).Forget();
      break;
  }
}

std::shared_ptr<Tween::ITween> UIButton::StartScaleTween(Engine::Vector3 to, float duration,
                                                         const Tween::Interpolator& interpolator, bool down,
                                                         const std::shared_ptr<bool>& done) {
  Engine::Transform* affected = AffectObject();
  if (affected == nullptr) {
    *done = true;
    return nullptr;
  }
  // Each half clears its own flag first, so a second press waits for its own tween, not the first one's.
  (down ? _isCompletePhaseDown : _isCompletePhaseUp) = false;
  std::shared_ptr<Tween::ITween> tween = Tween::TweenLocalScale(affected, to, duration);
  Engine::Ref<UIButton> self(this);
  // Attached before Play because a tweener of zero duration completes as soon as it starts. The
  // callback shares ownership of the flag and holds the button only by Ref.
  tween->SetEase(interpolator).OnComplete([self, done, down] {
    *done = true;
    if (UIButton* button = self.Get()) (down ? button->_isCompletePhaseDown : button->_isCompletePhaseUp) = true;
  });
  // Finished tweens are swept out before the push; the new one is not playing yet and would be
  // swept out too.
  std::erase_if(motionTweens_, [](const std::shared_ptr<Tween::ITween>& t) { return !t->IsPlaying(); });
  motionTweens_.push_back(tween);
  tween->Play();
  return tween;
}

// Takes its arguments by value because the coroutine outlives the call that started it.
Engine::Task<void> UIButton::RunMotion(Engine::Ref<UIButton> button, std::uint64_t generation, MotionData data,
                                       Engine::Vector3 pressed, bool down, bool up) {
  // Predicates are named before they are awaited: a lambda temporary inside a co_await expression is not safe
  // with this compiler.
  std::function<bool()> alive = [button, generation] {
    UIButton* self = button.Get();
    return self != nullptr && self->MotionAlive(generation);
  };
  if (down) {
    auto done = std::make_shared<bool>(false);
    button.Get()->StartScaleTween(pressed, data.durationDown, data.interpolatorDown, true, done);
    // The alive() part ends the wait after a disable or destruction, without relying on the
    // completion callback.
    std::function<bool()> finished = [done, alive] { return *done || !alive(); };
    co_await Engine::Async::WaitUntil(std::move(finished));
    // Without this the up half would scale a button that OnDisable has just reset, or use one that
    // is gone.
    if (!alive()) co_return;
  }
  if (up) {
    auto done = std::make_shared<bool>(false);
    UIButton* self = button.Get();
    // The resting scale is read now, so a SetDefaultScale during the down half counts, while the
    // pressed scale was fixed at the start.
    self->StartScaleTween(self->defaultScale_, data.durationUp, data.interpolatorUp, false, done);
    std::function<bool()> finished = [done, alive] { return *done || !alive(); };
    co_await Engine::Async::WaitUntil(std::move(finished));
  }
}

}  // namespace Zelvane::UI
