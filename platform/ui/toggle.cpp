// Toggle state changes.
#include "platform/ui/toggle.h"

namespace Engine::UI {

// Holds one flag and mirrors it in the check graphic; clicks, submits and both setters end in
// Apply.
void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowState();
}

void Toggle::SetIsOn(bool value) { Apply(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Apply(value, false); }

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = Ref<Graphic>(graphic);
  ShowState();
}

void Toggle::Apply(bool value, bool notify) {
  if (isOn_ == value) return;
  isOn_ = value;
  // The graphic is updated before the event, so listeners find both in step.
  ShowState();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowState() {
  // With no graphic assigned, the state still changes and notifies.
  if (Graphic* check = graphic_.Get()) check->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
  if (IsActive() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace Engine::UI
