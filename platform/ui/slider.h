// Slider and Scrollbar: selectables holding a value the pointer drags along their rectangle. A slider's value is
// clamped to [minValue, maxValue] (rounded with whole numbers); a scroll bar's to [0, 1], with a handle size.
#pragma once

#include "platform/assets/field_codec.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace Engine::UI {

// Declares two draggable controls whose value changes pass through a private Apply that limits,
// stores, places and optionally notifies. Drag handlers convert the pointer position to a fraction
// and use the public setters, so dragging notifies just as a call from code does. The rectangles
// are public references for the owner to fill in; an empty one is skipped when placing.
enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

ZELVANE_ENUM(SliderDirection, {"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft}, {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom})

class Slider : public Selectable, public virtual IDragHandler, public virtual IInitializePotentialDragHandler {
public:
  using SliderEvent = UIEvent<float>;

  void OnEnable() override;

  float minValue() const noexcept { return minValue_; }
  // Fits the current value into the new range and notifies if that changes it.
  void SetMinValue(float value);
  float maxValue() const noexcept { return maxValue_; }
  void SetMaxValue(float value);
  bool wholeNumbers() const noexcept { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  float value() const noexcept { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  // Takes 0..1 across the range, clamped; with whole numbers the result snaps, so 0.34 of 0..10
  // gives 3.
  void SetNormalizedValue(float value);
  SliderDirection direction() const noexcept { return direction_; }
  void SetDirection(SliderDirection value);
  SliderEvent& onValueChanged() noexcept { return onValueChanged_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

  SliderEvent onValueChanged_;
  // Assigning either rectangle places nothing by itself; UpdateVisuals has to run afterwards, as
  // OnEnable does.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  // Places the fill and the handle for the current value.
  void UpdateVisuals();

private:
  float Clamp(float value) const;
  // Returns early when the limited value equals the stored one, so no event fires for a repeated
  // value.
  void Apply(float value, bool notify);
  void FollowPointer(const PointerEventData& eventData);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  SliderDirection direction_ = SliderDirection::LeftToRight;
};

// The numbers must match SliderDirection: the shared placing code tests them as integers, below 2
// for horizontal, 1 and 3 for reversed.
enum class ScrollbarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

ZELVANE_ENUM(ScrollbarDirection, {"LeftToRight", ScrollbarDirection::LeftToRight}, {"RightToLeft", ScrollbarDirection::RightToLeft}, {"BottomToTop", ScrollbarDirection::BottomToTop}, {"TopToBottom", ScrollbarDirection::TopToBottom})

class Scrollbar : public Selectable, public virtual IDragHandler, public virtual IBeginDragHandler,
                  public virtual IInitializePotentialDragHandler {
public:
  using ScrollEvent = UIEvent<float>;

  float value() const noexcept { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float size() const noexcept { return size_; }
  // Clamped to 0..1; moves the handle but leaves value() as it is, so no event fires.
  void SetSize(float value);
  ScrollbarDirection direction() const noexcept { return direction_; }
  void SetDirection(ScrollbarDirection value) { direction_ = value; UpdateVisuals(); }
  ScrollEvent& onValueChanged() noexcept { return onValueChanged_; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

  ScrollEvent onValueChanged_;
  Ref<RectTransform> handleRect;
  void UpdateVisuals();

private:
  void Apply(float value, bool notify);
  float value_ = 0.0f;
  // Share of the track the handle covers; 0.2 leaves 0.8 for travel.
  float size_ = 0.2f;
  ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
};

}  // namespace Engine::UI
