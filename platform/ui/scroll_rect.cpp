// Scroll view positions, dragging and scroll bars.
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {
namespace {

// Moves the content by changing its world position, and measures the result in the viewport's
// local space. ContentBounds() and ViewBounds() feed normalizedPosition(), SetAxis() and the
// scroll bars, so these work from the same rectangles. Scroll bar input and the position setters
// go through SetAxis(), while dragging places the content itself and then corrects it unless
// movement is unrestricted. Both paths end in Changed(), which updates the bars before it tells
// the listeners. LateUpdate() also refreshes the bars, which picks up size changes that came
// without a scroll.
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void ScrollRect::OnEnable() { UpdateScrollbars(); }

void ScrollRect::LateUpdate() { UpdateScrollbars(); }

// Null when no viewport is set and this object has a plain Transform; the bounds are then empty
// and SetAxis() does nothing.
RectTransform* ScrollRect::viewport() const {
  if (RectTransform* view = viewport_.Get()) return view;
  return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* view = viewport();
  return view == nullptr ? Rect() : view->rect();
}

// Taking the corners through world space lets the content have its own scale or rotation, and lets
// it sit at any depth below the viewport. The result is the box around the four converted corners.
Rect ScrollRect::ContentBounds() const {
  RectTransform* view = viewport();
  RectTransform* rect = content_.Get();
  if (view == nullptr || rect == nullptr) return Rect();
  const auto corners = rect->GetWorldCorners();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& corner : corners) {
    const Vector3 local = view->InverseTransformPoint(corner);
    x0 = std::min(x0, local.x);
    y0 = std::min(y0, local.y);
    x1 = std::max(x1, local.x);
    y1 = std::max(y1, local.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

// The value is the hidden length before the viewport's start divided by the whole hidden length:
// view 100, content 300 and content starting 50 before the view give 50 / 200 = 0.25. It is not
// clamped, and OnDrag() relies on values outside 0..1 to notice overshoot. Content that fits has
// no range to divide by, so it reports just 0 or 1.
Vector2 ScrollRect::normalizedPosition() const {
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float contentSize = axis == 0 ? content.width : content.height;
    const float viewSize = axis == 0 ? view.width : view.height;
    const float contentMin = axis == 0 ? content.x : content.y;
    const float viewMin = axis == 0 ? view.x : view.y;
    float value;
    if (contentSize <= viewSize) value = viewMin > contentMin ? 1.0f : 0.0f;
    else value = (viewMin - contentMin) / (contentSize - viewSize);
    (axis == 0 ? out.x : out.y) = value;
  }
  return out;
}

// Inverts normalizedPosition(): with the view starting at 0, 200 hidden and value 0.25, the
// content must start at -50. For content smaller than the view the hidden length is negative, so 0
// aligns the left or bottom edges and 1 the right or top ones. The horizontal and vertical flags
// limit dragging only and are not checked here.
void ScrollRect::SetAxis(int axis, float value) {
  RectTransform* rect = content_.Get();
  RectTransform* view = viewport();
  if (rect == nullptr || view == nullptr) return;
  const Rect content = ContentBounds();
  const Rect viewRect = ViewBounds();
  const float contentSize = axis == 0 ? content.width : content.height;
  const float viewSize = axis == 0 ? viewRect.width : viewRect.height;
  const float hidden = contentSize - viewSize;
  const float targetMin = (axis == 0 ? viewRect.x : viewRect.y) - value * hidden;
  const float shift = targetMin - (axis == 0 ? content.x : content.y);
  // Without a real move there is no event, so a listener that sets the same position again does
  // not start another round.
  if (std::fabs(shift) < 1e-4f) return;
  // The shift is in viewport space; move the content by it through the world.
  Vector3 delta(axis == 0 ? shift : 0.0f, axis == 1 ? shift : 0.0f, 0.0f);
  rect->SetPosition(rect->position() + view->TransformVector(delta));
  Changed();
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetAxis(0, value.x);
  SetAxis(1, value.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }

void ScrollRect::Changed() {
  UpdateScrollbars();
  onValueChanged_.Invoke(normalizedPosition());
}

void ScrollRect::UpdateScrollbars() {
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  const Vector2 position = normalizedPosition();
  Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
  const ScrollbarVisibility visibility[2] = {horizontalScrollbarVisibility, verticalScrollbarVisibility};
  Ref<Scrollbar>* hooked[2] = {&hookedHorizontal_, &hookedVertical_};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (bar == nullptr) continue;
    // This runs in each LateUpdate, so the bar already hooked is remembered; otherwise the same
    // listener would be added again every frame.
    if (hooked[axis]->Get() != bar) {
      *hooked[axis] = Ref<Scrollbar>(bar);
      bar->onValueChanged().AddListener(axis == 0 ? Scrollbar::ScrollEvent::Listener(this, &ScrollRect::OnHorizontalBar)
                                                  : Scrollbar::ScrollEvent::Listener(this, &ScrollRect::OnVerticalBar));
    }
    const float contentSize = axis == 0 ? content.width : content.height;
    const float viewSize = axis == 0 ? view.width : view.height;
    // The handle shows the visible share: view 100 and content 400 give 0.25. Empty content gives
    // a full-size handle and avoids a division by zero.
    bar->SetSize(contentSize > 0.0f ? std::clamp(viewSize / contentSize, 0.0f, 1.0f) : 1.0f);
    // Setting the value silently keeps the bar from calling back into SetAxis() while it is only
    // following the content.
    bar->SetValueWithoutNotify(Get(position, axis));
    if (visibility[axis] != ScrollbarVisibility::Permanent) {
      // The small margin stops rounding from showing a bar for content that just fits. Both
      // auto-hide modes are handled alike here.
      const bool needed = contentSize > viewSize + 0.001f;
      if (bar->gameObject()->activeSelf() != needed) bar->gameObject()->SetActive(needed);
    }
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || content_.Get() == nullptr) return;
  dragging_ = true;
  dragStartPointer_ = eventData.position;
  dragStartContent_ = content_->position();
}

// The content is placed from the positions saved at the start of the drag, not from the previous
// event, so clamping does not build up drift: the content follows again once the pointer comes
// back into range. Pointer pixels are added to the world position unscaled.
void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != InputButton::Left || content_.Get() == nullptr) return;
  Vector2 moved = eventData.position - dragStartPointer_;
  if (!horizontal) moved.x = 0.0f;
  if (!vertical) moved.y = 0.0f;
  content_->SetPosition(dragStartContent_ + Vector3(moved.x, moved.y, 0.0f));
  if (movementType != MovementType::Unrestricted) {
    // Clamp (elastic settles at the edge at once: there is no spring animation).
    const Vector2 position = normalizedPosition();
    // These rectangles are read once for both axes. That is enough because each correction moves
    // the content along one viewport axis only.
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
      const float contentSize = axis == 0 ? content.width : content.height;
      const float viewSize = axis == 0 ? view.width : view.height;
      const float p = Get(position, axis);
      if (contentSize <= viewSize) {
        // Content smaller than the view stays at the view's top-left.
        const float target = axis == 0 ? 0.0f : 1.0f;
        // For a view from 0 to 100 and content from 10 to 70 in height, the edge distance is 30
        // and the content ends up at 40 to 100.
        const float edge = axis == 0 ? view.x - content.x : view.yMax() - content.yMax();
        (void)target;
        if (std::fabs(edge) > 1e-4f) {
          Vector3 delta(axis == 0 ? edge : 0.0f, axis == 1 ? edge : 0.0f, 0.0f);
          content_->SetPosition(content_->position() + viewport()->TransformVector(delta));
        }
      } else if (p < 0.0f || p > 1.0f) {
        SetAxis(axis, std::clamp(p, 0.0f, 1.0f));
      }
    }
  }
  Changed();
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  // Releasing another button must not end a drag held with the left one.
  if (eventData.button != InputButton::Left) return;
  dragging_ = false;
}

}  // namespace Engine::UI
