// Button: a selectable that raises onClick when clicked with the left button while active and interactable.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace Engine::UI {

class Button : public Selectable, public virtual IPointerClickHandler, public virtual ISubmitHandler {
public:
  using ButtonClickedEvent = UIEvent<>;

  ButtonClickedEvent& onClick() noexcept { return onClick_; }
  const ButtonClickedEvent& onClick() const noexcept { return onClick_; }

  // Left button only; then active and interactable; then onClick.
  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

  ButtonClickedEvent onClick_;

private:
  void Press();
};

}  // namespace Engine::UI
