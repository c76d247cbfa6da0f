// RectTransform: a Transform that places a rectangle inside its parent's rectangle by anchors (fractions of the
// parent rect), a pivot (fraction of its own rect), a size delta and an anchored position (the pivot's offset from
// the anchor reference point). Adding it to an object replaces the plain Transform and keeps local values.
#pragma once

#include <array>

#include "platform/engine/transform.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Engine::UI {

class RectTransform : public Transform {
public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  // Setters keep the anchored position (and, for children, theirs: a child keeps its anchored position when this
  // rectangle changes, so stretched children follow).
  Vector2 anchorMin() const noexcept { return anchorMin_; }
  void SetAnchorMin(Vector2 value);
  Vector2 anchorMax() const noexcept { return anchorMax_; }
  void SetAnchorMax(Vector2 value);
  Vector2 pivot() const noexcept { return pivot_; }
  void SetPivot(Vector2 value);
  Vector2 sizeDelta() const noexcept { return sizeDelta_; }
  void SetSizeDelta(Vector2 value);

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 value);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(const Vector3& value);

  // The lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 value);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 value);

  // The rectangle in local space, around the pivot.
  Rect rect() const;
  // Changes the size delta so that rect() has this size on the axis, with the anchors as they are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, at an inset from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners bottom-left, top-left, top-right, bottom-right, in local and in world space.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  // The axis-aligned box of the world corners in x and y (screen pixels for an overlay canvas).
  Rect WorldRect() const;
  // Whether a world (screen) point lies inside the rectangle, through the inverse transform.
  bool ContainsWorldPoint(Vector2 point) const;

  // The parent's rectangle, or an empty one when the parent is no RectTransform.
  Rect ParentRect() const;

  // Raw setters used when values are loaded or copied: they keep this rectangle's anchored position but leave
  // the children where they are (their own values are loaded afterwards).
  void LoadAnchorMin(Vector2 value);
  void LoadAnchorMax(Vector2 value);
  void LoadPivot(Vector2 value);
  void LoadSizeDelta(Vector2 value);

private:
  Vector2 ReferencePoint() const;  // where the anchored position is measured from, in the parent's local space
  template <class Change> void ChangeShape(Change&& change, bool keepChildren);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace Engine::UI
