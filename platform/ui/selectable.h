// Selectable: the base of buttons, toggles, sliders, scroll bars and input fields. It receives pointer events
// whether or not it is interactable (derived handlers call these bases and then check IsInteractable), tracks
// hover and press, and shows its state on the target graphic when the transition is a colour tint.
#pragma once

#include "platform/assets/field_codec.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/color.h"
#include "platform/ui/event_data.h"
#include "platform/ui/graphic.h"

namespace Engine::UI {

class Image;

enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

ZELVANE_ENUM(Transition, {"None", Transition::None}, {"ColorTint", Transition::ColorTint}, {"SpriteSwap", Transition::SpriteSwap}, {"Animation", Transition::Animation})

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1.0f};
  Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1.0f;
};

class Selectable : public MonoBehaviour,
                   public virtual IPointerDownHandler,
                   public virtual IPointerUpHandler,
                   public virtual IPointerEnterHandler,
                   public virtual IPointerExitHandler,
                   public virtual ISelectHandler,
                   public virtual IDeselectHandler {
public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool interactable() const noexcept { return interactable_; }
  void SetInteractable(bool value);
  Transition transition() const noexcept { return transition_; }
  void SetTransition(Transition value);
  const ColorBlock& colors() const noexcept { return colors_; }
  void SetColors(const ColorBlock& value);
  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  // The target graphic when it is an image.
  Image* image() const;
  void SetImage(Image* image);

  // Active and enabled.
  bool IsActive() const { return isActiveAndEnabled(); }
  // Interactable and no canvas group above forbids interaction.
  bool IsInteractable() const;
  bool isPointerInside() const noexcept { return pointerInside_; }
  bool isPointerDown() const noexcept { return pointerDown_; }

  // Makes this the event system's selected object.
  virtual void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  // Serialised form of the target graphic (templates name it by path).
  Ref<Graphic> targetGraphicRef() const { return targetGraphic_; }
  void SetTargetGraphicRef(Ref<Graphic> graphic) { SetTargetGraphic(graphic.Get()); }

protected:
  void UpdateVisualState();

private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
};

}  // namespace Engine::UI
