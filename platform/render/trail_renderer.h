// A trail behind a moving object: the object's positions over the last `time` seconds (scaled game time),
// drawn from the newest point (start width/colour) to the oldest (end width/colour). Points are taken while
// `emitting`, at most one per minVertexDistance of movement.
#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/renderer.h"

namespace Engine {

class TrailRenderer : public Renderer {
public:
  float time() const noexcept { return time_; }
  void SetTime(float value) noexcept { time_ = value; }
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
  bool emitting() const noexcept { return emitting_; }
  void SetEmitting(bool value) noexcept { emitting_ = value; }
  float minVertexDistance() const noexcept { return minVertexDistance_; }
  void SetMinVertexDistance(float value) noexcept { minVertexDistance_ = value; }

  // Removes every point.
  void Clear();
  // The points now in the trail, oldest first (takes the object's position first).
  int positionCount();
  Vector3 GetPosition(int index);

  // Takes the object's current position and drops expired points; the pipeline calls it each frame it draws.
  void Sample();

  Bounds bounds() const override;
  void Draw(DrawContext& context) override;

  void OnEnable() override;

private:
  struct Point {
    Vector3 position;
    float time;
  };
  std::vector<Point> points_;
  float time_ = 5.0f;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  float widthMultiplier_ = 1.0f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool emitting_ = true;
  float minVertexDistance_ = 0.1f;
};

}  // namespace Engine
