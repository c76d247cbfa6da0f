// A polyline of points with a width and colour that change from its start to its end. Setting the point
// count keeps the existing points (new ones start at the origin).
#pragma once

#include <span>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/render/renderer.h"
#include "platform/render/stroke_style.h"

namespace Engine {

class LineRenderer : public Renderer, public StrokeStyle {
public:
  int positionCount() const noexcept { return static_cast<int>(positions_.size()); }
  // Raises ArgumentOutOfRangeException for a negative count.
  void SetPositionCount(int count);
  // Raises IndexOutOfRangeException outside 0..positionCount-1.
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, const Vector3& position);
  // Replaces the points and the count.
  void SetPositions(std::span<const Vector3> positions);
  // Copies up to positions.size() points; returns how many.
  int GetPositions(std::span<Vector3> positions) const;
  const std::vector<Vector3>& positions() const noexcept { return positions_; }

  // World points (default) or points in the object's local space.
  bool useWorldSpace() const noexcept { return useWorldSpace_; }
  void SetUseWorldSpace(bool value) noexcept { useWorldSpace_ = value; }
  // Joins the last point back to the first.
  bool loop() const noexcept { return loop_; }
  void SetLoop(bool value) noexcept { loop_ = value; }

  Bounds bounds() const override;
  void Draw(DrawContext& context) override;

private:
  void WorldPoints(std::vector<Vector3>& into) const;

  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace Engine
