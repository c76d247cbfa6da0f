// Show and hide of a popup with the tweening package; every animation lasts the configured popup duration.
#include "game/popups/popup.h"

#include "game/data/config_controller.h"
#include "platform/anim/tween/component_tweens.h"
#include "platform/anim/tween/ease.h"
#include "platform/anim/tween/transform_tweens.h"
#include "platform/engine/transform.h"

namespace {
constexpr float kDefaultDuration = 0.5f;
}

// Read afresh by each animated show or hide, so a changed setting applies from the next one;
// without a published configuration it is half a second.
float Popup::Duration() { return ConfigController::Game ? ConfigController::Game->DurationPopup : kDefaultDuration; }

Engine::UI::CanvasGroup* Popup::CanvasGroup() const { return gameObject()->GetComponent<Engine::UI::CanvasGroup>(); }

Engine::UI::Canvas* Popup::Canvas() const { return gameObject()->GetComponent<Engine::UI::Canvas>(); }

void Popup::Show() {
  // A hide still running would deactivate the popup after this show; it is cancelled instead.
  CancelHide();
  // Runs while a closed popup is still inactive, so content is ready before SetActive triggers
  // OnEnable.
  BeforeShow();
  gameObject()->SetActive(true);
  Engine::GameObject* container = Container.Get();
  if (!UseShowAnimation || container == nullptr) {
    // With no animation to wait for, the hook runs before Show returns; otherwise it runs when the
    // sequence completes.
    AfterShown();
    return;
  }
  showing_.Kill();
  Engine::Ref<Popup> self(this);
  Engine::Ref<Engine::Transform> panel(container->transform());
  float duration = Duration();
  if (ShowAnimationType == ::ShowAnimationType::OutBack) {
    showing_ = Tweening::CreateSequence();
    // The starting scale is set when the sequence starts, replacing the 0.7 that an InBack hide
    // leaves on the panel.
    showing_.OnStart([panel] {
      if (Engine::Transform* t = panel.Get()) t->SetLocalScale({0.9f, 0.9f, 0.9f});
    });
    showing_.Append(Tweening::Scale(panel.Get(), 1.0f, duration).SetEase(Tweening::Ease::OutBack).OnComplete([self] {
      if (Popup* popup = self.Get()) popup->AfterShown();
    }));
  } else {
    showing_ = Tweening::CreateSequence();
    showing_.OnStart([panel] {
      if (Engine::Transform* t = panel.Get()) t->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    });
    showing_.Append(Tweening::LocalRotate(panel.Get(), {0.0f, 0.0f, 0.0f}, duration, Tweening::RotateMode::Fast));
    showing_.SetEase(Tweening::Ease::Linear).OnComplete([self] {
      if (Popup* popup = self.Get()) popup->AfterShown();
    });
  }
}

void Popup::Hide() {
  // A show animation still running would call AfterShown on a closing popup.
  showing_.Kill();
  BeforeHide();
  Engine::GameObject* container = Container.Get();
  Engine::UI::CanvasGroup* group = CanvasGroup();
  // InBack scales the container and Fade needs a canvas group. If the needed one is absent, the
  // popup closes at once, with both hide hooks still called.
  bool canAnimate = HideAnimationType == ::HideAnimationType::InBack ? container != nullptr : group != nullptr;
  if (!UseHideAnimation || !canAnimate) {
    gameObject()->SetActive(false);
    AfterHidden();
    return;
  }
  // A second Hide during the animation restarts it: BeforeHide runs again, but AfterHidden runs
  // only for the last one.
  hiding_.Kill();
  Engine::Ref<Popup> self(this);
  float duration = Duration();
  hiding_ = Tweening::CreateSequence();
  if (HideAnimationType == ::HideAnimationType::InBack) {
    hiding_.Append(Tweening::Scale(container->transform(), 0.7f, duration).SetEase(Tweening::Ease::InBack));
  } else {
    hiding_.Append(Tweening::Fade(group, 0.0f, duration));
  }
  hiding_.OnComplete([self] {
    if (Popup* popup = self.Get()) popup->FinishHide();
  });
}

// Show never sets the alpha, so a faded popup must get it back here or it would reopen invisible.
void Popup::FinishHide() {
  if (HideAnimationType == ::HideAnimationType::Fade) {
    if (Engine::UI::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1.0f);
  }
  gameObject()->SetActive(false);
  AfterHidden();
}

// The cancelled hide has already run BeforeHide, and its AfterHidden never follows; Show goes
// straight on to BeforeShow.
void Popup::CancelHide() {
  if (!hiding_.IsActive()) return;
  hiding_.Kill();
  // A fade cut short would leave the popup translucent.
  if (HideAnimationType == ::HideAnimationType::Fade) {
    if (Engine::UI::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1.0f);
  }
}

// Stops both sequences so that neither goes on animating a destroyed popup's panel or canvas
// group.
void Popup::OnDestroy() {
  showing_.Kill();
  hiding_.Kill();
}
