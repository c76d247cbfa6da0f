// Rectangle containment and overlap tests, and rectangle offsets.
#include "platform/math/rect.h"

namespace Engine {
namespace {

// The same rectangle with non-negative width and height.
Rect Normalised(const Rect& r) {
  Rect n = r;
  // Moves the corner to the other end before flipping the sign: x = 10, width = -4 becomes x = 6,
  // width = 4, covering the same span.
  if (n.width < 0.0F) { n.x += n.width; n.width = -n.width; }
  if (n.height < 0.0F) { n.y += n.height; n.height = -n.height; }
  return n;
}

}  // namespace

bool Rect::Contains(Vector2 point) const {
  // With a negative width xMax() is below xMin(), so no point passes. The allowInverse overload
  // normalises first for that reason.
  return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Contains(Vector3 point, bool allowInverse) const {
  if (!allowInverse) return Contains(point);
  return Normalised(*this).Contains(point);
}

bool Rect::Overlaps(const Rect& other) const {
  return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
  if (!allowInverse) return Overlaps(other);
  return Normalised(*this).Overlaps(Normalised(other));
}

Vector2 Rect::NormalizedToPoint(const Rect& rectangle, Vector2 n) {
  return {rectangle.x + rectangle.width * n.x, rectangle.y + rectangle.height * n.y};
}

Vector2 Rect::PointToNormalized(const Rect& rectangle, Vector2 point) {
  auto inverse = [](float a, float b, float v) {
    // A zero-length side reads as 0 instead of dividing by zero. Otherwise x = 10, width = 20 and
    // point 15 give 0.25, and points beyond an edge clamp to 0 or 1.
    if (a == b) return 0.0F;
    const float t = (v - a) / (b - a);
    return t < 0.0F ? 0.0F : (t > 1.0F ? 1.0F : t);
  };
  return {inverse(rectangle.x, rectangle.xMax(), point.x), inverse(rectangle.y, rectangle.yMax(), point.y)};
}

Rect RectOffset::Add(const Rect& rect) const {
  // The size grows by both offsets because the origin has already moved by one: x = 10, width =
  // 100 with left 5 and right 15 gives x = 5, width = 120.
  return {rect.x - static_cast<float>(left), rect.y - static_cast<float>(top),
          rect.width + static_cast<float>(horizontal()), rect.height + static_cast<float>(vertical())};
}

Rect RectOffset::Remove(const Rect& rect) const {
  return {rect.x + static_cast<float>(left), rect.y + static_cast<float>(top),
          rect.width - static_cast<float>(horizontal()), rect.height - static_cast<float>(vertical())};
}

}  // namespace Engine
