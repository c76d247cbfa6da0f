// Axis-aligned 2D rectangle (position and size, float) and integer edge offsets, as the engine's UI and
// cameras use them.
#pragma once

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Engine {

struct Rect {
  float x = 0.0F;
  float y = 0.0F;
  float width = 0.0F;
  float height = 0.0F;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // The edge setters keep the opposite edge where it is.
  void SetXMin(float value) { const float oldMax = xMax(); x = value; width = oldMax - x; }
  void SetYMin(float value) { const float oldMax = yMax(); y = value; height = oldMax - y; }
  void SetXMax(float value) { width = value - x; }
  void SetYMax(float value) { height = value - y; }

  Vector2 position() const { return {x, y}; }
  void SetPosition(Vector2 value) { x = value.x; y = value.y; }
  Vector2 size() const { return {width, height}; }
  void SetSize(Vector2 value) { width = value.x; height = value.y; }
  Vector2 center() const { return {x + width / 2.0F, y + height / 2.0F}; }
  // Moves the rectangle so its centre is `value`, keeping its size.
  void SetCenter(Vector2 value) { x = value.x - width / 2.0F; y = value.y - height / 2.0F; }
  Vector2 min() const { return {xMin(), yMin()}; }
  void SetMin(Vector2 value) { SetXMin(value.x); SetYMin(value.y); }
  Vector2 max() const { return {xMax(), yMax()}; }
  void SetMax(Vector2 value) { SetXMax(value.x); SetYMax(value.y); }
  void Set(float newX, float newY, float newWidth, float newHeight) { x = newX; y = newY; width = newWidth; height = newHeight; }

  // The minimum edges are inside, the maximum edges outside.
  bool Contains(Vector2 point) const;
  bool Contains(Vector3 point) const { return Contains(Vector2(point.x, point.y)); }
  // With allowInverse, a rectangle of negative width or height is treated as its normalised form.
  bool Contains(Vector3 point, bool allowInverse) const;
  // True when the interiors overlap (touching edges do not overlap).
  bool Overlaps(const Rect& other) const;
  bool Overlaps(const Rect& other, bool allowInverse) const;

  static Vector2 NormalizedToPoint(const Rect& rectangle, Vector2 normalizedRectCoordinates);
  static Vector2 PointToNormalized(const Rect& rectangle, Vector2 point);
};

// Rectangles compare exactly, field by field.
inline bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  constexpr RectOffset() = default;
  constexpr RectOffset(int left_, int right_, int top_, int bottom_) : left(left_), right(right_), top(top_), bottom(bottom_) {}

  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  // Grows (Add) or shrinks (Remove) a rectangle by the offsets; y grows downward, as GUI rectangles do.
  Rect Add(const Rect& rect) const;
  Rect Remove(const Rect& rect) const;
};

inline bool operator==(const RectOffset& a, const RectOffset& b) {
  return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}
inline bool operator!=(const RectOffset& a, const RectOffset& b) { return !(a == b); }

}  // namespace Engine
