// Line renderer points and drawing.
#include "platform/render/line_renderer.h"

#include "platform/engine/transform.h"
#include "platform/render/stroke.h"
#include "platform/system/exceptions.h"

namespace Engine {

namespace {
// Multiplies channel by channel, alpha included, so white leaves a colour as it is and an alpha of
// 0.5 on both sides gives 0.25.
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) throw System::ArgumentOutOfRangeException("value", "the point count cannot be negative");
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
  // The smaller of the two sizes bounds the copy: a short span gets only the first points, and a
  // long one keeps its tail untouched.
  const std::size_t n = std::min(positions.size(), positions_.size());
  std::copy_n(positions_.begin(), n, positions.begin());
  return static_cast<int>(n);
}

// Refills the caller's vector from empty, so a reused buffer carries no points over from another
// line.
void LineRenderer::WorldPoints(std::vector<Vector3>& world) const {
  world.clear();
  const Transform* t = transform();
  for (const Vector3& p : positions_) world.push_back(useWorldSpace_ ? p : t->TransformPoint(p));
}

// Goes through the same steps and the same shared buffers as Draw, so the box follows the drawn
// widths. Whatever the buffers held before is overwritten.
Bounds LineRenderer::bounds() const {
  RenderDetail::StrokeBuffers& buffers = RenderDetail::Buffers();
  WorldPoints(buffers.world);
  RenderDetail::StrokeParameters(buffers.world, buffers.along);
  buffers.points.clear();
  for (std::size_t i = 0; i < buffers.world.size(); ++i) {
    // The colour is a placeholder, since only positions and widths matter to the box.
    buffers.points.push_back({buffers.world[i], WidthAt(buffers.along[i]), Color()});
  }
  return RenderDetail::StrokeBounds(buffers.points, transform()->position());
}

// The order matters: world points first, then the parameter of each point along the line, then the
// width and colour looked up at that parameter. The loop below relies on one parameter per world
// point.
void LineRenderer::Draw(DrawContext& context) {
  RenderDetail::StrokeBuffers& buffers = RenderDetail::Buffers();
  WorldPoints(buffers.world);
  // A single point has no segment to draw.
  if (buffers.world.size() < 2) return;
  RenderDetail::StrokeParameters(buffers.world, buffers.along);
  const Color tint = drawMaterial().color();
  buffers.points.clear();
  for (std::size_t i = 0; i < buffers.world.size(); ++i) {
    buffers.points.push_back({buffers.world[i], WidthAt(buffers.along[i]), Times(ColorAt(buffers.along[i]), tint)});
  }
  RenderDetail::DrawStroke(context, buffers.points, loop_);
}

}  // namespace Engine
