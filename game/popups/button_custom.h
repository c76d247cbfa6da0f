// The game's pressable button: shrinks a little while pressed, clicks on a release over the button with the
// click sound, and ignores the pointer while CanClick is off.
#pragma once

#include "platform/anim/tween/tween.h"
#include "platform/engine/component.h"
#include "platform/math/vector3.h"
#include "platform/ui/event_data.h"
#include "platform/ui/ui_event.h"

class ButtonCustom : public Engine::MonoBehaviour,
                     public Engine::UI::IPointerDownHandler,
                     public Engine::UI::IPointerUpHandler,
                     public Engine::UI::IPointerEnterHandler,
                     public Engine::UI::IPointerExitHandler {
public:
  Engine::UI::UIEvent<> OnClick;
  Engine::UI::UIEvent<> OnPress;
  bool CanClick = true;
  bool HavePressEffect = true;
  bool IsMoveEnter = false;
  Engine::Vector3 LocalScale{1.0f, 1.0f, 1.0f};

  void Awake() override;
  void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
  void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
  void OnPointerEnter(Engine::UI::PointerEventData& eventData) override;
  void OnPointerExit(Engine::UI::PointerEventData& eventData) override;
  void OnDestroy() override;

private:
  Tweening::Tween press_;
};
