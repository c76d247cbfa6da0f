// Toggle: an on/off selectable. A click (left button, active and interactable) flips it. SetIsOn notifies
// onValueChanged when the value changes; SetIsOnWithoutNotify never does. The check graphic shows the state.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace Engine::UI {

class Toggle : public Selectable, public virtual IPointerClickHandler, public virtual ISubmitHandler {
public:
  using ToggleEvent = UIEvent<bool>;

  void OnEnable() override;

  bool isOn() const noexcept { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  ToggleEvent& onValueChanged() noexcept { return onValueChanged_; }

  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

  ToggleEvent onValueChanged_;
  Ref<Graphic> graphic_;

private:
  void Apply(bool value, bool notify);
  void ShowState();
  bool isOn_ = true;
};

}  // namespace Engine::UI
