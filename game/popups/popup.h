// The base of every game popup: show and hide with optional animations (grow or flip in; shrink or fade out)
// and the hooks around them. A popup is hidden (inactive), showing, shown, or closing (active, hide running).
#pragma once

#include "platform/anim/tween/tween.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/canvas.h"

enum class ShowAnimationType { OutBack = 0, Flip = 1 };
enum class HideAnimationType { InBack = 0, Fade = 1 };

class Popup : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::GameObject> Background;
  Engine::Ref<Engine::GameObject> Container;
  bool UseShowAnimation = false;
  ::ShowAnimationType ShowAnimationType = ::ShowAnimationType::OutBack;
  bool UseHideAnimation = false;
  ::HideAnimationType HideAnimationType = ::HideAnimationType::InBack;

  // Looked up on the popup's own object at each use (nullptr when missing).
  Engine::UI::CanvasGroup* CanvasGroup() const;
  Engine::UI::Canvas* Canvas() const;

  // Opens the popup. Called while the popup is closing, it cancels the hide first, so the popup stays open.
  virtual void Show();
  virtual void Hide();
  virtual void AfterInstantiate() {}
  virtual void BeforeShow() {}
  virtual void AfterShown() {}
  virtual void BeforeHide() {}
  virtual void AfterHidden() {}

  // Active with its hide animation still running.
  bool IsHiding() const noexcept { return hiding_.IsActive(); }

  void OnDestroy() override;

private:
  static float Duration();
  void FinishHide();
  void CancelHide();

  Tweening::Sequence showing_;
  Tweening::Sequence hiding_;
};
