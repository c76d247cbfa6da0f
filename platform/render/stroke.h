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
std::vector<float> StrokeParameters(const std::vector<Vector3>& points);

}  // namespace RenderDetail
}  // namespace Engine
