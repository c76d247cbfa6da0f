// Polyline strokes in pixel space: each segment is a quad of the interpolated widths; opaque strokes get a
// disc at each inner point so corners stay closed.
#include "platform/render/stroke.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_pipeline.h"

namespace Engine::RenderDetail {

// Turns world-space polylines into pixel triangles, with helpers for spacing along the line and
// for its world box. StrokeParameters gives each point its fraction of the path length, DrawStroke
// projects the points and emits the geometry, and StrokeBounds works in world units without a
// camera. Buffers hands every caller the same instance, so its contents last only until the next
// user overwrites them.
StrokeBuffers& Buffers() {
  static auto* buffers = new StrokeBuffers();
  return *buffers;
}

// Running distances are stored first, then divided by the total: points at x = 0, 1 and 4 give 0,
// 0.25 and 1.
void StrokeParameters(const std::vector<Vector3>& points, std::vector<float>& t) {
  t.assign(points.size(), 0.0f);
  if (points.size() < 2) return;
  float total = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    total += Vector3::Distance(points[i - 1], points[i]);
    t[i] = total;
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    // When all points coincide the index spaces them evenly, so three give 0, 0.5 and 1.
    t[i] = total > 0.0f ? t[i] / total : static_cast<float>(i) / static_cast<float>(points.size() - 1);
  }
}

void DrawStroke(DrawContext& context, const std::vector<StrokePoint>& points, bool loop) {
  if (points.size() < 2) return;
  const float ppu = context.PixelsPerUnit();
  static auto* pixels = new std::vector<Vector2>();  // reused by every stroke of every frame
  pixels->clear();
  for (const auto& p : points) pixels->push_back(context.WorldToPixel(p.position));
  auto segment = [&](std::size_t a, std::size_t b) {
    const Vector2 pa = (*pixels)[a], pb = (*pixels)[b];
    const float dx = pb.x - pa.x, dy = pb.y - pa.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Coincident pixels have no direction to divide by; the negated test also rejects NaN.
    if (!(length > 0.0f)) return;
    const float ha = points[a].width * ppu * 0.5f, hb = points[b].width * ppu * 0.5f;
    // Unit normal, a quarter turn from the segment: along +x it is (0, 1), so a 4-pixel width puts
    // corners 2 above and 2 below.
    const float nx = -dy / length, ny = dx / length;
    const RenderVertex v[6] = {
        {{pa.x + nx * ha, pa.y + ny * ha}, points[a].color, {}}, {{pa.x - nx * ha, pa.y - ny * ha}, points[a].color, {}},
        {{pb.x - nx * hb, pb.y - ny * hb}, points[b].color, {}}, {{pa.x + nx * ha, pa.y + ny * ha}, points[a].color, {}},
        {{pb.x - nx * hb, pb.y - ny * hb}, points[b].color, {}}, {{pb.x + nx * hb, pb.y + ny * hb}, points[b].color, {}}};
    context.DrawTriangles(v);
  };
  for (std::size_t i = 1; i < points.size(); ++i) segment(i - 1, i);
  // With two points, closing would draw the same segment twice.
  if (loop && points.size() > 2) segment(points.size() - 1, 0);
  // Open ends get no disc and stay square; a loop joins at every point.
  const std::size_t first = loop ? 0 : 1;
  const std::size_t last = loop ? points.size() : points.size() - 1;
  for (std::size_t i = first; i < last; ++i) {
    if (points[i].color.a < 0.999f) continue;  // a disc over a translucent stroke would show as a darker spot
    const float radius = points[i].width * ppu * 0.5f;
    if (radius >= 1.0f) context.target().FillCircle((*pixels)[i], radius, points[i].color, radius > 8.0f ? 24 : 12);
  }
}

Bounds StrokeBounds(const std::vector<StrokePoint>& points, const Vector3& fallback) {
  if (points.empty()) return Bounds(fallback, Vector3{0.0f, 0.0f, 0.0f});
  Vector3 min = points.front().position, max = min;
  float widest = 0.0f;
  for (const auto& p : points) {
    min = Vector3::Min(min, p.position);
    max = Vector3::Max(max, p.position);
    widest = std::max(widest, std::fabs(p.width));
  }
  // Half the widest stroke pads every axis, so the box holds the edges whatever the direction.
  const Vector3 grow{widest * 0.5f, widest * 0.5f, widest * 0.5f};
  Bounds b;
  b.SetMinMax(min - grow, max + grow);
  return b;
}

}  // namespace Engine::RenderDetail
