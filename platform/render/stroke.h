// Drawing of polylines with a width and colour per point (line and trail renderers); internal.
#pragma once

#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace Engine {

class DrawContext;

namespace RenderDetail {

struct StrokePoint {
  Vector3 position;  // world
  float width;       // world units
  Color color;
};

// Segment quads facing the camera, with round joins where the stroke is opaque.
void DrawStroke(DrawContext& context, const std::vector<StrokePoint>& points, bool loop);
// The world box around the points, grown by half the widest width.
Bounds StrokeBounds(const std::vector<StrokePoint>& points, const Vector3& fallback);

// Width and colour along a stroke: t = 0 at the start, 1 at the end (by length; by index when length is 0).
void StrokeParameters(const std::vector<Vector3>& points, std::vector<float>& into);

// Lists the line and trail renderers fill while they measure or draw a stroke, kept between frames so a steady
// frame allocates nothing (the main thread's; one stroke at a time).
struct StrokeBuffers {
  std::vector<Vector3> world;
  std::vector<float> along;
  std::vector<StrokePoint> points;
};
StrokeBuffers& Buffers();

}  // namespace RenderDetail
}  // namespace Engine
