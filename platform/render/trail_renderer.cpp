// Trail points: taken from the object's position whenever the trail is sampled (each drawn frame and each
// read), dropped once older than `time`.
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/stroke.h"
#include "platform/system/exceptions.h"

namespace Engine {

// Records where the object has been and turns those points into a stroke that fades by age. Sample
// is the one place that adds or expires points, and enabling, reading and drawing go through it
// first; bounds is const and uses the points as they stand. Points are stored oldest first, and
// the stroke list is a shared buffer refilled on each use.
void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  Sample();
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::Sample() {
  const float now = Time::time();
  // Expiry runs even when not emitting, so a stopped trail still shrinks away.
  points_.erase(std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time > time_; }),
                points_.end());
  if (!emitting_ || gameObject() == nullptr) return;
  const Vector3 here = transform()->position();
  // An object at rest adds nothing until its last point expires.
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_) {
    points_.push_back({here, now});
  }
}

int TrailRenderer::positionCount() {
  Sample();
  return static_cast<int>(points_.size());
}

Vector3 TrailRenderer::GetPosition(int index) {
  Sample();
  if (index < 0 || index >= static_cast<int>(points_.size())) {
    throw System::IndexOutOfRangeException("trail point " + std::to_string(index) + " does not exist");
  }
  return points_[static_cast<std::size_t>(index)].position;
}

Bounds TrailRenderer::bounds() const {
  std::vector<RenderDetail::StrokePoint>& points = RenderDetail::Buffers().points;
  points.clear();
  // The widest width stands in for each point's own, so the box does not depend on age.
  const float widest = WidestWidth();
  for (const Point& p : points_) points.push_back({p.position, widest, Color()});
  return RenderDetail::StrokeBounds(points, transform()->position());
}

void TrailRenderer::Draw(DrawContext& context) {
  Sample();
  if (points_.size() < 2) return;
  const float now = Time::time();
  const Color tint = drawMaterial().color();
  std::vector<RenderDetail::StrokePoint>& points = RenderDetail::Buffers().points;
  points.clear();
  for (const Point& p : points_) {
    // Age 0 is the head (start values); age `time` is the tail (end values).
    const float t = time_ > 0.0f ? std::clamp((now - p.time) / time_, 0.0f, 1.0f) : 1.0f;
    const Color c = ColorAt(t);
    points.push_back({p.position, WidthAt(t), Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}});
  }
  RenderDetail::DrawStroke(context, points, false);
}

}  // namespace Engine
