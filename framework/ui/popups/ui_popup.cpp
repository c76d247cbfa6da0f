// The popup component's show and close flow, its motions and its template fields.
#include "framework/ui/popups/ui_popup.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "framework/helpers/c.h"
#include "framework/tween/core/sequence.h"
#include "framework/tween/core/tween_manager.h"
#include "framework/tween/ease/interpolator_fields.h"
#include "framework/tween/shortcuts/tween_extension.h"
#include "framework/ui/popups/popup.h"
#include "framework/ui/popups/popup_helper.h"
#include "platform/assets/component_registration.h"
#include "platform/async/async_tasks.h"
#include "platform/device/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/transform.h"
#include "platform/system/exceptions.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raycaster.h"
#include "platform/ui/rect_transform.h"

namespace Zelvane::UI {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// An existing component is kept, so a canvas or raycaster set up in the template keeps its
// settings; one is added only when the object has none.
template <class T>
T* EnsureComponent(Engine::GameObject& object) {
  if (T* existing = object.GetComponent<T>()) return existing;
  return object.AddComponent<T>();
}

// The tween that moves the container to its end scale, its end position, or both at once.
std::shared_ptr<Zelvane::Tween::ITween> ContainerMotion(Engine::UI::RectTransform* container, EMotionAffect affect,
                                                        const Vector3& endScale, const Vector3& endPosition,
                                                        float duration, const Zelvane::Tween::Interpolator& ease) {
  // The lambda holds `ease` by reference, which is enough because it is called only before this
  // function returns.
  auto eased = [&ease](std::shared_ptr<Zelvane::Tween::ITween> tween) {
    tween->SetEase(ease);
    return tween;
  };
  switch (affect) {
    case EMotionAffect::Scale: return eased(Zelvane::Tween::TweenLocalScale(container, endScale, duration));
    case EMotionAffect::Position: return eased(Zelvane::Tween::TweenLocalPosition(container, endPosition, duration));
    case EMotionAffect::PositionAndScale: break;
  }
  // Both tweens are joined to one sequence, so the caller gets a single motion to play or kill,
  // with one completion callback, whichever affect was chosen.
  std::shared_ptr<Zelvane::Tween::ISequence> sequence = Zelvane::Tween::TweenManager::Sequence();
  sequence->Join(eased(Zelvane::Tween::TweenLocalScale(container, endScale, duration)))
      .Join(eased(Zelvane::Tween::TweenLocalPosition(container, endPosition, duration)));
  return sequence;
}

}  // namespace

// The flag is tested first, so a source is never touched after Dispose. Repeated calls do nothing,
// which lets the destructor, OnDestroy, Close and Show each cancel without knowing who came first.
void UIPopup::ShowSource::CancelIfLive() {
  if (!disposed && !source->IsCancellationRequested()) source->Cancel();
}

// Both the end of Show and OnAfterClose may dispose the same source; the flag makes the second
// call do nothing.
void UIPopup::ShowSource::Dispose() {
  if (disposed) return;
  disposed = true;
  source->Dispose();
}

// ---- lifecycle -------------------------------------------------------------------------------------------------

void UIPopup::Awake() {
  // Every popup is its own canvas that UI ray casts reach.
  Engine::GameObject& object = *Engine::MonoBehaviour::gameObject();
  if (dynamic_cast<Engine::UI::RectTransform*>(transform()) == nullptr) {
    object.AddComponent<Engine::UI::RectTransform>();
  }
  EnsureComponent<Engine::UI::Canvas>(object);
  EnsureComponent<Engine::UI::GraphicRaycaster>(object);
  // Saved before any motion has changed the scale. A popup that hides by scaling but displays by
  // position would otherwise come back at its hidden scale; MotionDisplay restores this value.
  if (Engine::UI::RectTransform* container = ContainerTransform()) _defaultContainerScale = container->localScale();
}

// Cancelling lets a Show that is still waiting run on. Its coroutine shares ownership of the
// source and sees through its own Ref that the popup is gone.
UIPopup::~UIPopup() {
  if (_tokenSourceCheckPressButton) _tokenSourceCheckPressButton->CancelIfLive();
}

void UIPopup::OnDestroy() {
  if (_tokenSourceCheckPressButton) _tokenSourceCheckPressButton->CancelIfLive();
}

// Only records the key press. The wait started by Show picks the flag up and ends, and Show then
// asks the manager to close. The flag stays set until the next ActivePopup clears it.
void UIPopup::Update() {
  if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
  // Only the popup on top of the stack hears the back key: a covered popup must not close itself (or, through
  // the manager, the popup above it).
  if (IsTopOfStack()) backButtonPressed_.store(true, std::memory_order_release);
}

void UIPopup::OnApplicationQuit() {
  // The local copy keeps the source alive while DisposeShowSource resets the member. Cancelling
  // has to come before disposing, since CancelIfLive does nothing on a disposed source.
  if (auto source = _tokenSourceCheckPressButton) {
    source->CancelIfLive();
    DisposeShowSource(source);
  }
}

// ---- cached parts ----------------------------------------------------------------------------------------------

Engine::UI::Canvas* UIPopup::Canvas() const {
  // Looked up on first use, and again on later calls for as long as the reference is empty, so a
  // canvas added later is still found.
  if (!canvas_) canvas_ = Engine::MonoBehaviour::gameObject()->GetComponent<Engine::UI::Canvas>();
  return canvas_.Get();
}

Engine::UI::GraphicRaycaster* UIPopup::GraphicRaycaster() const {
  if (!graphicRaycaster_) {
    graphicRaycaster_ = Engine::MonoBehaviour::gameObject()->GetComponent<Engine::UI::GraphicRaycaster>();
  }
  return graphicRaycaster_.Get();
}

// Finds a named child's part once and remembers it in `cache`. A missing child or component gives
// null and is looked for again on the next call, so callers must test the result.
template <class T>
T* UIPopup::CachedChild(Engine::Ref<T>& cache, const char* childName) const {
  if (!cache) {
    Engine::Transform* child = transform()->Find(childName);
    if (child != nullptr) {
      // The child already is a transform, so transform types are cast from it directly; other
      // types are looked up as components on its object.
      if constexpr (std::is_base_of_v<Engine::Transform, T>) {
        cache = dynamic_cast<T*>(child);
      } else {
        cache = child->gameObject()->GetComponent<T>();
      }
    }
  }
  return cache.Get();
}

Engine::UI::RectTransform* UIPopup::BackgroundTransform() const {
  return CachedChild(backgroundTransform_, "Background");
}
Engine::UI::CanvasGroup* UIPopup::BackgroundCanvasGroup() const {
  return CachedChild(backgroundCanvasGroup_, "Background");
}
Engine::UI::RectTransform* UIPopup::ContainerTransform() const { return CachedChild(containerTransform_, "Container"); }
Engine::UI::CanvasGroup* UIPopup::ContainerCanvasGroup() const {
  return CachedChild(containerCanvasGroup_, "Container");
}

// Makes a new source when there is none or the last one was disposed. Show replaces the member, so
// don't keep the returned reference across a show.
Engine::CancellationTokenSource& UIPopup::TokenSourceCheckPressButton() {
  if (!_tokenSourceCheckPressButton || _tokenSourceCheckPressButton->disposed) {
    _tokenSourceCheckPressButton = std::make_shared<ShowSource>();
    _tokenSourceCheckPressButton->source = std::make_unique<Engine::CancellationTokenSource>();
  }
  return *_tokenSourceCheckPressButton->source;
}

// ---- stack position --------------------------------------------------------------------------------------------

bool UIPopup::IsTopOfStack() const {
  const std::vector<IPopup*> open = Popup::OpenPopups();
  // The list runs bottom first, so its last entry is the top. The cast makes the comparison use
  // the address of the IPopup part, which can differ from `this` in a class with several bases.
  return !open.empty() && open.back() == static_cast<const IPopup*>(this);
}

bool UIPopup::IsOnStack() const {
  const std::vector<IPopup*> open = Popup::OpenPopups();
  return std::find(open.begin(), open.end(), static_cast<const IPopup*>(this)) != open.end();
}

// ---- show and close --------------------------------------------------------------------------------------------

std::vector<Engine::UI::Button*> UIPopup::GetClosePopupButtons() const {
  std::vector<Engine::UI::Button*> buttons;
  for (const auto& button : closeButtons) {
    // Empty entries and buttons destroyed since they were listed are left out.
    if (Engine::UI::Button* live = button.Get()) buttons.push_back(live);
  }
  return buttons;
}

// Clears the member only if it still holds this source. When show A ends after show B has started,
// the member belongs to B and must stay, or Close could no longer cancel B's waits.
void UIPopup::DisposeShowSource(const std::shared_ptr<ShowSource>& source) {
  if (!source) return;
  source->Dispose();
  if (_tokenSourceCheckPressButton == source) _tokenSourceCheckPressButton.reset();
}

Engine::Task<void> UIPopup::Show(Engine::CancellationToken token) {
  Engine::Ref<UIPopup> self(this);
  // Taken before the onBeforeShow handlers run, so a button they add to closeButtons counts only
  // from the next show.
  const std::vector<Engine::UI::Button*> buttons = GetClosePopupButtons();
  OnBeforeShow();
  ActivePopup();
  // Read after ActivePopup has raised the counter, so it is this show's own number. If it is 4 and
  // the popup is shown again, the counter becomes 5 and this show no longer asks the manager to
  // close.
  const std::uint64_t generation = showGeneration_;
  MotionDisplay();

  auto show = std::make_shared<ShowSource>();
  // Linked to the caller's token, so the waits end when the caller cancels as well as when Close,
  // OnDestroy or this method cancels the source.
  show->source = Engine::CancellationTokenSource::CreateLinkedTokenSource(token);
  _tokenSourceCheckPressButton = show;
  const Engine::CancellationToken linked = show->source->Token();

  std::exception_ptr failure;
  Engine::Task<Engine::UI::Button*> click = PopupHelper::SelectButton(linked, buttons);
  Engine::Task<bool> back;
  Engine::Task<std::size_t> first;
  if (closeByBackButton) {
    // Must follow ActivePopup: this wait answers at once for a popup that is not active, and a
    // back key flag left from the last showing would end it immediately.
    back = PopupHelper::WaitForPressBackButton(this, linked);
    first = Engine::Async::WhenAny(click, back);
  } else {
    // With no back key and no live close button, the show lasts until its token is cancelled, for
    // example by Close.
    first = Engine::Async::WhenAny(click);
  }
  try {
    co_await first;
  } catch (...) {
    // Kept rather than thrown on, so that the waits are cancelled, the source disposed and the
    // popup closed before the caller sees the failure.
    failure = std::current_exception();
  }
  if (linked.IsCancellationRequested()) {
    // Both waits end on a cancelled token; the click wait's answer to it ("no button") decides, so the
    // outcome does not depend on which worker thread finished first.
    failure = nullptr;
    try {
      // On cancellation the click wait returns null without throwing, so a cancelled show normally
      // carries on below and completes like any other.
      co_await click;
    } catch (...) {
      failure = std::current_exception();
    }
  }
  // Up to here only locals are used after the wait, because the popup may have been destroyed
  // meanwhile; members may be touched only past this test.
  if (!self) co_return;  // destroyed while waiting: nothing is left to close

  show->CancelIfLive();  // stops the wait that is still running
  DisposeShowSource(show);
  // The manager closes the top of its stack: ask it only while this show is current and its popup is still on
  // the stack, so a popup that the manager has closed already (close-all, a show that closed several, or a
  // newer show of the same popup) never closes another one.
  if (Engine::Application::isPlaying() && showGeneration_ == generation && IsOnStack()) Popup::Close();
  // A failed show leaves here, so onAfterShow is not raised for it.
  if (failure) std::rethrow_exception(failure);
  // Raised when the wait for a click, key or cancellation is over, not when the display motion
  // ends.
  OnAfterShow();
}

// Returns while the popup is still visible. The hide motion plays on, and ActuallyClose switches
// the object off and raises onAfterClose once that motion is done.
void UIPopup::Close() {
  OnBeforeClose();
  // A popup closed by the manager while its own show still waits: end those waits with it.
  if (auto source = _tokenSourceCheckPressButton) source->CancelIfLive();
  MotionHide();
  ActuallyClose().Forget();
}

Engine::Task<void> UIPopup::ActuallyClose() {
  Engine::Ref<UIPopup> self(this);
  const std::uint64_t generation = showGeneration_;
  // The wait ends in three cases: the popup is destroyed, the hide motion is done, or a newer show
  // has raised the counter. `self` is tested first because the other two read members.
  std::function<bool()> hidden = [self, generation] {
    return !self || self->_canActuallyClose || self->showGeneration_ != generation;
  };
  co_await Engine::Async::WaitUntil(std::move(hidden));
  // A show that began during the hide motion owns the popup now.
  if (!self || showGeneration_ != generation) co_return;
  DeActivePopup();
  OnAfterClose();
}

void UIPopup::UpdateSortingOrder(int order) {
  if (Engine::UI::Canvas* canvas = Canvas()) canvas->SetSortingOrder(order);
}

void UIPopup::ActivePopup() {
  // Tells an earlier Show or ActuallyClose that is still waiting that the popup now belongs to a
  // newer show.
  ++showGeneration_;
  active_.store(true, std::memory_order_release);
  Engine::MonoBehaviour::gameObject()->SetActive(true);
  backButtonPressed_.store(false, std::memory_order_release);
  // Still true from the last hide motion; if left so, the next close would deactivate the popup
  // without waiting for its motion.
  _canActuallyClose = false;
}

void UIPopup::DeActivePopup() {
  active_.store(false, std::memory_order_release);
  Engine::MonoBehaviour::gameObject()->SetActive(false);
}

// Rise and Collapse change only the background's alpha. A covered popup's container stays visible,
// and the backgrounds of stacked popups do not add up.
void UIPopup::Rise() {
  if (Engine::UI::CanvasGroup* group = BackgroundCanvasGroup()) group->SetAlpha(1.0F);
}

void UIPopup::Collapse() {
  if (Engine::UI::CanvasGroup* group = BackgroundCanvasGroup()) group->SetAlpha(0.0F);
}

void UIPopup::OnBeforeShow() { onBeforeShow.Invoke(); }
void UIPopup::OnAfterShow() { onAfterShow.Invoke(); }
void UIPopup::OnBeforeClose() { onBeforeClose.Invoke(); }

void UIPopup::OnAfterClose() {
  onAfterClose.Invoke();
  // Covers a source whose Show has not disposed it yet; if Show came first, the member is already
  // empty.
  if (auto source = _tokenSourceCheckPressButton) DisposeShowSource(source);
}

// ---- motions ---------------------------------------------------------------------------------------------------

void UIPopup::ContainerBlocksInput(bool blocks) const {
  if (Engine::UI::CanvasGroup* group = ContainerCanvasGroup()) group->SetBlocksRaycasts(blocks);
}

void UIPopup::KillMotion() {
  // A new motion replaces the running one; a killed tween runs no completion callback.
  if (motion_ && motion_->IsPlaying()) motion_->Kill();
  motion_.reset();
}

void UIPopup::StartMotion(std::shared_ptr<Zelvane::Tween::ITween> motion) {
  // Kept so that KillMotion can stop it later. Callers attach their completion callback before
  // this call, so even a very short motion finds it in place.
  motion_ = std::move(motion);
  motion_->Play();
}

void UIPopup::MotionDisplay() {
  KillMotion();
  ContainerBlocksInput(false);
  Engine::UI::RectTransform* container = ContainerTransform();
  if (container == nullptr) return;
  // The last hide motion switched the container off when it completed.
  container->gameObject()->SetActive(true);

  // Scales are set and tweened in x and y; z keeps the container's own value, so it never becomes flat.
  const float z = container->localScale().z;
  // With a container scale of (1, 1, 1) and an endValueDisplay of (1.2, 1.2), the end scale
  // becomes (1.2, 1.2, 1).
  const Vector3 startScale(_startScale.x, _startScale.y, z);
  const Vector3 endScale(endValueDisplay.x, endValueDisplay.y, z);
  const Vector3 from(positionFromDisplay.x, positionFromDisplay.y, 0.0F);
  const Vector3 to(positionToDisplay.x, positionToDisplay.y, 0.0F);

  // The container starts where the motion starts from.
  if (motionAffectDisplay != EMotionAffect::Position) C::SetPivot(container, Vector2(0.5F, 0.5F));
  container->SetLocalScale(motionAffectDisplay == EMotionAffect::Position ? _defaultContainerScale : startScale);
  // A motion by scale alone leaves the container where it is.
  if (motionAffectDisplay != EMotionAffect::Scale) container->SetLocalPosition(from);

  std::shared_ptr<Zelvane::Tween::ITween> motion =
      ContainerMotion(container, motionAffectDisplay, endScale, to, durationDisplay, interpolatorDisplay);
  // The callback holds a Ref instead of `this`, because the tween may complete after the popup has
  // been destroyed.
  Engine::Ref<UIPopup> self(this);
  motion->OnComplete([self] {
    if (self) self->ContainerBlocksInput(true);
  });
  StartMotion(std::move(motion));
}

void UIPopup::MotionHide() {
  KillMotion();
  ContainerBlocksInput(false);
  Engine::UI::RectTransform* container = ContainerTransform();
  if (container == nullptr) {
    // With nothing to animate, no completion callback will ever set this flag, and ActuallyClose
    // would wait without end.
    _canActuallyClose = true;
    return;
  }
  const float z = container->localScale().z;
  const Vector3 endScale(endValueHide.x, endValueHide.y, z);
  const Vector3 to(positionToHide.x, positionToHide.y, 0.0F);

  if (motionAffectHide != EMotionAffect::Position) C::SetPivot(container, Vector2(0.5F, 0.5F));
  // No start values are set here, unlike in MotionDisplay: a popup closed halfway through its
  // display motion hides from the scale and position it has reached.
  std::shared_ptr<Zelvane::Tween::ITween> motion =
      ContainerMotion(container, motionAffectHide, endScale, to, durationHide, interpolatorHide);
  Engine::Ref<UIPopup> self(this);
  motion->OnComplete([self] {
    if (!self) return;
    if (Engine::UI::RectTransform* hidden = self->ContainerTransform()) hidden->gameObject()->SetActive(false);
    // Releases ActuallyClose, which is polling this flag.
    self->_canActuallyClose = true;
  });
  StartMotion(std::move(motion));
}

// ---- editing helpers -------------------------------------------------------------------------------------------

void UIPopup::PutContainerAtOrigin() {
  if (Engine::UI::RectTransform* container = ContainerTransform()) container->SetLocalPosition(Vector3(0, 0, 0));
}

namespace {
Vector2 LocalXY(Engine::UI::RectTransform* container) {
  // Without a container the saved position is the origin.
  if (container == nullptr) return Vector2(0.0F, 0.0F);
  const Vector3 p = container->localPosition();
  return Vector2(p.x, p.y);
}
}  // namespace

// The position must be read before the container is reset. With the container dragged to (0,
// -800), positionFromDisplay becomes (0, -800) and the container returns to the origin, ready for
// the next position to be set.
void UIPopup::SaveFromPosition() {
  positionFromDisplay = LocalXY(ContainerTransform());
  PutContainerAtOrigin();
}

void UIPopup::SaveToPosition() {
  positionToDisplay = LocalXY(ContainerTransform());
  PutContainerAtOrigin();
}

void UIPopup::SaveHideToPosition() {
  positionToHide = LocalXY(ContainerTransform());
  PutContainerAtOrigin();
}

// Clears both ends of the display motion; the hide position has its own command below.
void UIPopup::ClearPosition() {
  positionFromDisplay = Vector2(0.0F, 0.0F);
  positionToDisplay = Vector2(0.0F, 0.0F);
  PutContainerAtOrigin();
}

void UIPopup::ClearHidePosition() {
  positionToHide = Vector2(0.0F, 0.0F);
  PutContainerAtOrigin();
}

// Keeps the child's button and closeButtons in step with the flag. Turning it off destroys
// whichever Button the child carries, including one that was there before the flag was turned on.
void UIPopup::OnCloseByClickChanged(bool flag, const char* childName) {
  Engine::Transform* child = transform()->Find(childName);
  if (child == nullptr) return;
  Engine::GameObject* object = child->gameObject();
  Engine::UI::Button* button = object->GetComponent<Engine::UI::Button>();
  if (flag) {
    if (button == nullptr) button = C::AddBlankButtonComponent(object);
    if (button == nullptr) return;
    // Turning the flag on repeatedly must not list the same button twice.
    const bool listed = std::any_of(closeButtons.begin(), closeButtons.end(),
                                    [button](const Engine::Ref<Engine::UI::Button>& b) { return b.Get() == button; });
    if (!listed) closeButtons.emplace_back(button);
    return;
  }
  if (button == nullptr) return;
  // Unlisted before it is destroyed: afterwards the reference would read as null, no longer match,
  // and stay behind as a dead entry.
  std::erase_if(closeButtons, [button](const Engine::Ref<Engine::UI::Button>& b) { return b.Get() == button; });
  Engine::Object::DestroyImmediate(button);
}

void UIPopup::OnCloseByClickBackgroundChanged() { OnCloseByClickChanged(closeByClickBackground, "Background"); }
void UIPopup::OnCloseByClickContainerChanged() { OnCloseByClickChanged(closeByClickContainer, "Container"); }

// ---- template fields -------------------------------------------------------------------------------------------

ZELVANE_COMPONENT(UIPopup) {
  // Each string is the name under which a template stores the field, so changing one cuts existing
  // templates off from their value. The start scale and the saved container scale are not listed,
  // so templates do not set them here.
  fields.Add("uniqueId", &UIPopup::uniqueId)
      .Add("ignoreTimeScale", &UIPopup::ignoreTimeScale)
      .Add("onBeforeShow", &UIPopup::onBeforeShow)
      .Add("onAfterShow", &UIPopup::onAfterShow)
      .Add("onBeforeClose", &UIPopup::onBeforeClose)
      .Add("onAfterClose", &UIPopup::onAfterClose)
      .Add("closeByClickContainer", &UIPopup::closeByClickContainer)
      .Add("closeByClickBackground", &UIPopup::closeByClickBackground)
      .Add("closeByBackButton", &UIPopup::closeByBackButton)
      .Add("closeButtons", &UIPopup::closeButtons)
      .Add("motionAffectDisplay", &UIPopup::motionAffectDisplay)
      .Add("endValueDisplay", &UIPopup::endValueDisplay)
      .Add("positionToDisplay", &UIPopup::positionToDisplay)
      .Add("positionFromDisplay", &UIPopup::positionFromDisplay)
      .Add("durationDisplay", &UIPopup::durationDisplay)
      .Add("interpolatorDisplay", &UIPopup::interpolatorDisplay)
      .Add("motionAffectHide", &UIPopup::motionAffectHide)
      .Add("endValueHide", &UIPopup::endValueHide)
      .Add("positionToHide", &UIPopup::positionToHide)
      .Add("durationHide", &UIPopup::durationHide)
      .Add("interpolatorHide", &UIPopup::interpolatorHide);
}

void RegisterUIPopupComponents() { ZELVANE_USE_COMPONENT(UIPopup); }

}  // namespace Zelvane::UI
