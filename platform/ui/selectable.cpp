// Selectable state and its colour transition.
#include "platform/ui/selectable.h"

#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace Engine::UI {

// Keeps the flags that pointer and selection events set and turns them into one tint on the target
// graphic. Setters and event handlers store their change first and then call UpdateVisualState,
// which works out the colour afresh from the current flags. Derived classes that override a
// handler must call the base version, or the flags go stale.
void Selectable::Awake() {
  // An assigned target wins; only an empty one falls back to a graphic on the same object.
  if (targetGraphic_.Get() == nullptr) targetGraphic_ = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() { UpdateVisualState(); }

void Selectable::OnDisable() {
  // Cleared here so that enabling again does not start out hovered or pressed.
  pointerInside_ = false;
  pointerDown_ = false;
  if (Graphic* graphic = targetGraphic_.Get()) graphic->SetTint(Color::white());
}

void Selectable::SetInteractable(bool value) {
  interactable_ = value;
  UpdateVisualState();
}

void Selectable::SetTransition(Transition value) {
  transition_ = value;
  // Must happen here, because UpdateVisualState returns early for other transitions and would
  // leave the last tint in place.
  if (Graphic* graphic = targetGraphic_.Get(); graphic != nullptr && value != Transition::ColorTint) {
    graphic->SetTint(Color::white());
  }
  UpdateVisualState();
}

void Selectable::SetColors(const ColorBlock& value) {
  colors_ = value;
  UpdateVisualState();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = Ref<Graphic>(graphic);
  UpdateVisualState();
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.Get()); }
void Selectable::SetImage(Image* image) { SetTargetGraphic(image); }

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::StateOf(transform()).interactable;
}

void Selectable::Select() {
  if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  if (IsInteractable()) Select();
  pointerDown_ = true;
  UpdateVisualState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  pointerDown_ = false;
  UpdateVisualState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateVisualState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateVisualState();
}

void Selectable::OnSelect(BaseEventData&) {
  selected_ = true;
  UpdateVisualState();
}

void Selectable::OnDeselect(BaseEventData&) {
  selected_ = false;
  UpdateVisualState();
}

void Selectable::UpdateVisualState() {
  if (transition_ != Transition::ColorTint) return;
  Graphic* graphic = targetGraphic_.Get();
  if (graphic == nullptr) return;
  Color tint = colors_.normalColor;
  // The first match wins: disabled, pressed, highlighted, selected, normal. A press held while the
  // pointer is outside shows the selected or normal colour.
  if (!IsInteractable()) tint = colors_.disabledColor;
  else if (pointerDown_ && pointerInside_) tint = colors_.pressedColor;
  else if (pointerInside_) tint = colors_.highlightedColor;
  else if (selected_) tint = colors_.selectedColor;
  // The multiplier scales alpha too: 0.5 turns the default disabled alpha 0.502 into 0.251.
  const float m = colors_.colorMultiplier;
  graphic->SetTint(Color(tint.r * m, tint.g * m, tint.b * m, tint.a * m));
}

}  // namespace Engine::UI
