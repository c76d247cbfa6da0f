// The button's click.
#include "platform/ui/button.h"

namespace Engine::UI {

// Raises onClick_ for left clicks and submits alike, both through Press, which ignores them while
// inactive or non-interactable.
void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace Engine::UI
