// Press effect and click of the game's button.
#include "game/popups/button_custom.h"

#include "game/services/sound/sound_controller.h"
#include "platform/anim/tween/ease.h"
#include "platform/anim/tween/transform_tweens.h"
#include "platform/engine/transform.h"

// Remembers the resting scale, which the press shrinks from and the release returns to.
void ButtonCustom::Awake() { LocalScale = transform()->localScale(); }

void ButtonCustom::OnPointerDown(Engine::UI::PointerEventData&) {
  if (!CanClick) return;
  OnPress.Invoke();
  if (HavePressEffect) {
    press_.Kill();
    // Takes a fixed 0.1 off each axis, not a share of the size: 1.0 goes to 0.9, and 2.0 to 1.9.
    Engine::Vector3 pressed{LocalScale.x - 0.1f, LocalScale.y - 0.1f, LocalScale.z - 0.1f};
    press_ = Tweening::Scale(transform(), pressed, 0.01f).SetEase(Tweening::Ease::OutQuint);
  }
  // A press counts as being over the button, so a release without a further enter event still
  // clicks.
  IsMoveEnter = true;
}

void ButtonCustom::OnPointerUp(Engine::UI::PointerEventData&) {
  if (!CanClick) return;
  // A press tween that has not finished would shrink the button again after this reset.
  press_.Kill();
  transform()->SetLocalScale(LocalScale);
  if (IsMoveEnter) {
    OnClick.Invoke();
    if (SoundController* sound = Singleton<SoundController>::Instance()) sound->PlayFX(SoundType::ClickButton);
  }
}

void ButtonCustom::OnPointerEnter(Engine::UI::PointerEventData&) { IsMoveEnter = true; }

// Dragging off cancels the click; dragging back before the release restores it.
void ButtonCustom::OnPointerExit(Engine::UI::PointerEventData&) { IsMoveEnter = false; }

void ButtonCustom::OnDestroy() { press_.Kill(); }
