// A trail behind a moving object: the object's positions over the last `time` seconds (scaled game time),
// drawn from the newest point (start width/colour) to the oldest (end width/colour). Points are taken while
// `emitting`, at most one per minVertexDistance of movement.
#pragma once

#include <vector>

#include "platform/math/vector3.h"
#include "platform/render/renderer.h"
#include "platform/render/stroke_style.h"

namespace Engine {

class TrailRenderer : public Renderer, public StrokeStyle {
public:
  float time() const noexcept { return time_; }
  void SetTime(float value) noexcept { time_ = value; }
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
  bool emitting_ = true;
  float minVertexDistance_ = 0.1f;
};

}  // namespace Engine
