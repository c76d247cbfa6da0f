// ScrollRect: a scroll view moving its content rectangle inside a viewport as the pointer drags. Normalised
// positions are 0..1 per axis (0 = content's left/bottom edge at the viewport's, 1 = its right/top edge), the
// scroll bars follow them, and onValueChanged reports each change at once.
#pragma once

#include "platform/assets/field_codec.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_event.h"

namespace Engine::UI {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

ZELVANE_ENUM(MovementType, {"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped})
ZELVANE_ENUM(ScrollbarVisibility, {"Permanent", ScrollbarVisibility::Permanent}, {"AutoHide", ScrollbarVisibility::AutoHide}, {"AutoHideAndExpandViewport", ScrollbarVisibility::AutoHideAndExpandViewport})

class ScrollRect : public MonoBehaviour,
                   public virtual IInitializePotentialDragHandler,
                   public virtual IBeginDragHandler,
                   public virtual IDragHandler,
                   public virtual IEndDragHandler {
public:
  using ScrollRectEvent = UIEvent<Vector2>;

  void OnEnable() override;
  void LateUpdate() override;

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* rect) { content_ = Ref<RectTransform>(rect); }
  // The viewport, or this object's rectangle when none is set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* rect) { viewport_ = Ref<RectTransform>(rect); }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);
  ScrollRectEvent& onValueChanged() noexcept { return onValueChanged_; }

  // The content's and the viewport's rectangles in the viewport's local space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  // Brings the scroll bars (value, size, visibility) up to date.
  void UpdateScrollbars();

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollRectEvent onValueChanged_;

private:
  void SetAxis(int axis, float value);
  void MoveContent(Vector2 localPosition);
  void Changed();
  void OnHorizontalBar(float value) { SetHorizontalNormalizedPosition(value); }
  void OnVerticalBar(float value) { SetVerticalNormalizedPosition(value); }

  Vector2 dragStartPointer_;
  Vector3 dragStartContent_;
  bool dragging_ = false;
  bool barsHooked_ = false;
  Ref<Scrollbar> hookedHorizontal_;
  Ref<Scrollbar> hookedVertical_;
};

}  // namespace Engine::UI
