// A polyline of points with a width and colour that change from its start to its end. Setting the point
// count keeps the existing points (new ones start at the origin).
#pragma once

#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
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

  float startWidth() const noexcept { return startWidth_; }
  void SetStartWidth(float value) noexcept { startWidth_ = value; }
  float endWidth() const noexcept { return endWidth_; }
  void SetEndWidth(float value) noexcept { endWidth_ = value; }
  float widthMultiplier() const noexcept { return widthMultiplier_; }
  void SetWidthMultiplier(float value) noexcept { widthMultiplier_ = value; }
  Color startColor() const noexcept { return startColor_; }
  void SetStartColor(Color value) noexcept { startColor_ = value; }
  Color endColor() const noexcept { return endColor_; }
  void SetEndColor(Color value) noexcept { endColor_ = value; }
  // World points (default) or points in the object's local space.
  bool useWorldSpace() const noexcept { return useWorldSpace_; }
  void SetUseWorldSpace(bool value) noexcept { useWorldSpace_ = value; }
  // Joins the last point back to the first.
  bool loop() const noexcept { return loop_; }
  void SetLoop(bool value) noexcept { loop_ = value; }

  Bounds bounds() const override;
  void Draw(DrawContext& context) override;

private:
  std::vector<Vector3> WorldPoints() const;

  std::vector<Vector3> positions_;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  float widthMultiplier_ = 1.0f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace Engine
