// Rect layout arithmetic. The anchored position is derived from the local position, so code that moves the
// Transform directly and code that sets anchored positions always agree.
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine::UI {
namespace {

// Turns anchors, pivot and size delta into a rectangle, and adjusts local positions when those
// values change. No rectangle is cached: rect() asks for the parent's rectangle, which is worked
// out the same way, up to the first parent that is no RectTransform. The anchor, pivot and size
// setters go through ChangeShape, which reads anchored positions before the change and writes them
// back after it; the offset, size and inset setters build on those. Corners and the hit test start
// from rect() and go through the transform.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Walks through plain Transforms too, so rectangles below them are also captured. It has to run
// before the shape changes, because anchoredPosition() is computed from the parent's current
// rectangle.
void CaptureDescendants(const Transform& at, std::vector<std::pair<RectTransform*, Vector2>>& out) {
  for (Transform* child : at.children()) {
    if (auto* rect = dynamic_cast<RectTransform*>(child)) out.emplace_back(rect, rect->anchoredPosition());
    CaptureDescendants(*child, out);
  }
}

}  // namespace

Rect RectTransform::ParentRect() const {
  const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
  return parentRect == nullptr ? Rect() : parentRect->rect();
}

// The pivot picks a point between the two anchors. With a parent rect starting at x = -100 and 200
// wide, anchors 0 and 1 and pivot 0.25, x is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::ReferencePoint() const {
  const Rect p = ParentRect();
  return {p.x + p.width * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
          p.y + p.height * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

Rect RectTransform::rect() const {
  const Rect p = ParentRect();
  // The size delta is added to the span between the anchors: parent width 200, anchors 0 to 1 and
  // delta -20 give 180, and pivot 0.5 then puts x at -90. Where the anchors meet, the delta is the
  // size itself.
  const float width = p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  const float height = p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * width, -pivot_.y * height, width, height};
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 local = localPosition();
  const Vector2 reference = ReferencePoint();
  return {local.x - reference.x, local.y - reference.y};
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  const Vector2 reference = ReferencePoint();
  SetLocalPosition(Vector3(reference.x + value.x, reference.y + value.y, localPosition().z));
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
  const Vector2 reference = ReferencePoint();
  SetLocalPosition(Vector3(reference.x + value.x, reference.y + value.y, value.z));
}

// A new shape can move the reference points of this rectangle and of those below it, so an
// unchanged local position would mean a different anchored one. Writing the saved values back
// moves the local positions instead. With keepChildren false, descendants keep their local
// positions and their anchored positions may shift.
template <class Change>
void RectTransform::ChangeShape(Change&& change, bool keepChildren) {
  const Vector2 own = anchoredPosition();
  std::vector<std::pair<RectTransform*, Vector2>> children;
  if (keepChildren) CaptureDescendants(*this, children);
  change();
  SetAnchoredPosition(own);
  for (auto& [child, position] : children) child->SetAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(Vector2 value) { ChangeShape([&] { anchorMin_ = value; }, true); }
void RectTransform::SetAnchorMax(Vector2 value) { ChangeShape([&] { anchorMax_ = value; }, true); }
void RectTransform::SetPivot(Vector2 value) { ChangeShape([&] { pivot_ = value; }, true); }
void RectTransform::SetSizeDelta(Vector2 value) { ChangeShape([&] { sizeDelta_ = value; }, true); }
void RectTransform::LoadAnchorMin(Vector2 value) { ChangeShape([&] { anchorMin_ = value; }, false); }
void RectTransform::LoadAnchorMax(Vector2 value) { ChangeShape([&] { anchorMax_ = value; }, false); }
void RectTransform::LoadPivot(Vector2 value) { ChangeShape([&] { pivot_ = value; }, false); }
void RectTransform::LoadSizeDelta(Vector2 value) { ChangeShape([&] { sizeDelta_ = value; }, false); }

Vector2 RectTransform::offsetMin() const {
  const Vector2 a = anchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  const Vector2 a = anchoredPosition();
  return {a.x + sizeDelta_.x * (1.0f - pivot_.x), a.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

// Moves the lower-left corner and leaves offsetMax() where it was. With pivot 0.5, size delta 100
// and anchored position 0 the offsets are -50 and 50; setting the minimum to -30 gives offset 20,
// delta 80 and position 10, so the offsets become -30 and 50.
void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 current = offsetMin();
  const Vector2 offset{value.x - current.x, value.y - current.y};
  const Vector2 a = anchoredPosition();
  SetSizeDelta({sizeDelta_.x - offset.x, sizeDelta_.y - offset.y});
  SetAnchoredPosition({a.x + offset.x * (1.0f - pivot_.x), a.y + offset.y * (1.0f - pivot_.y)});
}

// The mirror case: the size grows by the offset and the pivot takes its share of it, which leaves
// offsetMin() unchanged.
void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 current = offsetMax();
  const Vector2 offset{value.x - current.x, value.y - current.y};
  const Vector2 a = anchoredPosition();
  SetSizeDelta({sizeDelta_.x + offset.x, sizeDelta_.y + offset.y});
  SetAnchoredPosition({a.x + offset.x * pivot_.x, a.y + offset.y * pivot_.y});
}

// Solves the width and height formula of rect() for the delta: size 150 under a parent 200 wide
// with anchors 0 to 1 needs -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect p = ParentRect();
  Vector2 delta = sizeDelta_;
  if (axis == Axis::Horizontal) {
    delta.x = size - p.width * (anchorMax_.x - anchorMin_.x);
  } else {
    delta.y = size - p.height * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  Vector2 min = anchorMin_, max = anchorMax_;
  (axis == 0 ? min.x : min.y) = anchor;
  (axis == 0 ? max.x : max.y) = anchor;
  // Both anchors go to the same edge, so the span on this axis is zero and the size delta below
  // equals the wanted size. The other axis keeps its anchors, size and anchored position.
  SetAnchorMin(min);
  SetAnchorMax(max);
  Vector2 delta = sizeDelta_;
  (axis == 0 ? delta.x : delta.y) = size;
  SetSizeDelta(delta);
  // The pivot sits inside the edge by the inset plus its share of the size. Inset 10, size 50 and
  // pivot 0.5 give 35 from the left edge and -35 from the right.
  Vector2 position = anchoredPosition();
  const float pivotOnAxis = axis == 0 ? pivot_.x : pivot_.y;
  (axis == 0 ? position.x : position.y) =
      fromEnd ? -inset - size * (1.0f - pivotOnAxis) : inset + size * pivotOnAxis;
  SetAnchoredPosition(position);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
          Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& corner : corners) corner = TransformPoint(corner);
  return corners;
}

Rect RectTransform::WorldRect() const {
  const auto corners = GetWorldCorners();
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Testing in local space keeps the result exact for a rotated rectangle, where WorldRect() would
// be too large. The point is taken at this object's depth, and points on the border count as
// inside.
bool RectTransform::ContainsWorldPoint(Vector2 point) const {
  const Vector3 local = InverseTransformPoint(Vector3(point.x, point.y, position().z));
  const Rect r = rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace Engine::UI
