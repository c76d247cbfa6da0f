// Slider and scroll-bar values and their pointer dragging.
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {
namespace {

// Turns a pointer position into a fraction of a rectangle's axis, that fraction into a value, and
// the value into anchors for the fill and handle. Slider and Scrollbar share the axis helpers,
// which take either direction enum as a plain integer. Both send value changes through their own
// Apply, which limits the value, places the rectangles and then notifies.
bool Horizontal(int direction) { return direction < 2; }
bool Reversed(int direction) { return direction == 1 || direction == 3; }

// Where the pointer lies along a rectangle's axis, 0..1.
float AlongRect(const RectTransform& rect, Vector2 screen, int direction) {
  const Vector3 local = rect.InverseTransformPoint(Vector3(screen.x, screen.y, 0.0f));
  const Rect r = rect.rect();
  // With r.x = -50 and width 200, local.x = 0 gives 0.25, or 0.75 when reversed. An empty axis
  // gives 0 here instead of dividing by zero.
  float t = Horizontal(direction) ? (r.width > 0 ? (local.x - r.x) / r.width : 0.0f)
                                  : (r.height > 0 ? (local.y - r.y) / r.height : 0.0f);
  t = std::clamp(t, 0.0f, 1.0f);
  return Reversed(direction) ? 1.0f - t : t;
}

void PlaceAlong(RectTransform* rect, float from, float to, int direction) {
  if (rect == nullptr) return;
  Vector2 min = rect->anchorMin(), max = rect->anchorMax();
  if (Reversed(direction)) {
    // Mirrors the span, so 0..0.3 becomes 0.7..1; the ends swap roles to keep from at or below to.
    const float a = 1.0f - to, b = 1.0f - from;
    from = a;
    to = b;
  }
  if (Horizontal(direction)) {
    min.x = from;
    max.x = to;
  } else {
    min.y = from;
    max.y = to;
  }
  rect->SetAnchorMin(min);
  rect->SetAnchorMax(max);
}

}  // namespace

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

float Slider::Clamp(float value) const {
  // std::clamp would let NaN through, and NaN never equals value_, so Apply would notify on every
  // such call.
  if (std::isnan(value)) value = minValue_;
  // The bounds are sorted because std::clamp needs low <= high and the range may run backwards.
  float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) v = std::nearbyint(v);
  return v;
}

void Slider::Apply(float value, bool notify) {
  const float clamped = Clamp(value);
  if (clamped == value_) return;
  // Value and visuals are updated before the event, so listeners read the new state; a listener
  // that sets the same value again ends at the check above.
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }
void Slider::SetMinValue(float value) {
  minValue_ = value;
  Apply(value_, true);
  // Needed even when the value stays: 5 in 0..10 sits at 0.5, but in 4..10 at about 0.17.
  UpdateVisuals();
}
void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Apply(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Apply(value_, true);
}
void Slider::SetDirection(SliderDirection value) {
  direction_ = value;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  // Works for a backward range too: 4 in 10..0 gives -6 / -10 = 0.6.
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const int direction = static_cast<int>(direction_);
  const float t = normalizedValue();
  PlaceAlong(fillRect.Get(), 0.0f, t, direction);
  PlaceAlong(handleRect.Get(), t, t, direction);
}

void Slider::FollowPointer(const PointerEventData& eventData) {
  // The fill's anchors are fractions of its parent, so the pointer is measured along that parent
  // when there is one.
  const RectTransform* area = fillRect.Get() != nullptr && dynamic_cast<RectTransform*>(fillRect->parent())
                                  ? static_cast<RectTransform*>(fillRect->parent())
                                  : dynamic_cast<RectTransform*>(transform());
  if (area == nullptr) return;
  SetNormalizedValue(AlongRect(*area, eventData.position, static_cast<int>(direction_)));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  FollowPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  FollowPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::Apply(float value, bool notify) {
  const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Scrollbar::SetValue(float value) { Apply(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Apply(value, false); }

void Scrollbar::SetSize(float value) {
  size_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  // The handle travels only over the part it does not cover: value 0.5 with size 0.2 spans
  // 0.4..0.6, value 1 spans 0.8..1.
  const float start = value_ * (1.0f - size_);
  PlaceAlong(handleRect.Get(), start, start + size_, static_cast<int>(direction_));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }
void Scrollbar::OnBeginDrag(PointerEventData& eventData) { OnDrag(eventData); }

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  const auto* area = dynamic_cast<RectTransform*>(transform());
  if (area == nullptr) return;
  const float t = AlongRect(*area, eventData.position, static_cast<int>(direction_));
  const float range = 1.0f - size_;
  // Centres the handle on the pointer: t = 0.3 with size 0.2 gives 0.2 / 0.8 = 0.25. Apply clamps
  // results outside 0..1; a full-size handle has no travel, so it gives 0.
  SetValue(range > 0.0f ? (t - size_ * 0.5f) / range : 0.0f);
}

}  // namespace Engine::UI
