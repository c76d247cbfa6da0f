// Line renderer points and drawing.
#include "platform/render/line_renderer.h"

#include "platform/engine/transform.h"
#include "platform/render/stroke.h"
#include "platform/system/exceptions.h"

namespace Engine {

namespace {
// Keeps a list of points and turns them into a stroke when drawn. WorldPoints puts them in world
// space, StrokeParameters gives the values from which WidthAt and ColorAt take each point's width
// and colour, and DrawStroke paints the result. bounds() takes the same path without the colours,
// so its box is built from the same widths. Colours are multiplied channel by channel, alpha
// included, which is how the material tints the line.
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) throw System::ArgumentOutOfRangeException("value", "the point count cannot be negative");
  // Shrinking from 4 to 2 drops points 2 and 3 for good; growing back puts them at the origin, not
  // at their old places.
  positions_.resize(static_cast<std::size_t>(count), Vector3{0.0f, 0.0f, 0.0f});
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    throw System::IndexOutOfRangeException("point index " + std::to_string(index) + " is outside the line's " +
                                           std::to_string(positionCount()) + " points");
  }
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    throw System::IndexOutOfRangeException("point index " + std::to_string(index) + " is outside the line's " +
                                           std::to_string(positionCount()) + " points");
  }
  positions_[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) { positions_.assign(positions.begin(), positions.end()); }

int LineRenderer::GetPositions(std::span<Vector3> positions) const {
  // The smaller size limits the copy: a span of 3 for a line of 5 gets the first 3 points, and a
  // longer span keeps its tail untouched.
  const std::size_t n = std::min(positions.size(), positions_.size());
  std::copy_n(positions_.begin(), n, positions.begin());
  return static_cast<int>(n);
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
  if (useWorldSpace_) return positions_;
  std::vector<Vector3> world;
  world.reserve(positions_.size());
  const Transform* t = transform();
  // Converted anew on each call, so a line in local space follows its object.
  for (const Vector3& p : positions_) world.push_back(t->TransformPoint(p));
  return world;
}

Bounds LineRenderer::bounds() const {
  const auto world = WorldPoints();
  const auto t = RenderDetail::StrokeParameters(world);
  std::vector<RenderDetail::StrokePoint> points;
  for (std::size_t i = 0; i < world.size(); ++i) {
    points.push_back({world[i], WidthAt(t[i]), Color()});
  }
  return RenderDetail::StrokeBounds(points, transform()->position());
}

void LineRenderer::Draw(DrawContext& context) {
  const auto world = WorldPoints();
  // A single point has no segment to draw.
  if (world.size() < 2) return;
  const auto t = RenderDetail::StrokeParameters(world);
  const Color tint = drawMaterial().color();
  std::vector<RenderDetail::StrokePoint> points;
  points.reserve(world.size());
  for (std::size_t i = 0; i < world.size(); ++i) {
    points.push_back({world[i], WidthAt(t[i]), Times(ColorAt(t[i]), tint)});
  }
  RenderDetail::DrawStroke(context, points, loop_);
}

}  // namespace Engine
