// Sprite quads: the sprite's rectangle around its pivot, in the object's space, tinted by colour and material.
#include "platform/render/sprite_renderer.h"

#include <array>

#include "platform/engine/transform.h"
#include "platform/render/render_pipeline.h"
#include "platform/render/texture.h"

namespace Engine {

namespace {

// Local corners in world units: bottom-left, bottom-right, top-right, top-left (before flipping).
std::array<Vector3, 4> LocalCorners(const Sprite& sprite, bool flipX, bool flipY) {
  const Bounds b = sprite.bounds();
  float x0 = b.min().x, x1 = b.max().x, y0 = b.min().y, y1 = b.max().y;
  // Negating and swapping keeps x0 as the smaller edge: -1..3 becomes -3..1. This only moves the
  // box; Draw mirrors the image by swapping texture coordinates.
  if (flipX) { const float t = x0; x0 = -x1; x1 = -t; }
  if (flipY) { const float t = y0; y0 = -y1; y1 = -t; }
  return {Vector3{x0, y0, 0.0f}, Vector3{x1, y0, 0.0f}, Vector3{x1, y1, 0.0f}, Vector3{x0, y1, 0.0f}};
}

}  // namespace

// Each corner is transformed because rotation changes the extents: a unit square turned by 45
// degrees needs a box about 1.41 wide.
Bounds SpriteRenderer::bounds() const {
  const Transform* t = transform();
  if (sprite_ == nullptr) return Bounds(t->position(), Vector3{0.0f, 0.0f, 0.0f});
  const auto corners = LocalCorners(*sprite_, flipX_, flipY_);
  // Starting from a real corner keeps the world origin out of the box.
  Vector3 min = t->TransformPoint(corners[0]), max = min;
  for (const Vector3& c : corners) {
    const Vector3 w = t->TransformPoint(c);
    min = Vector3::Min(min, w);
    max = Vector3::Max(max, w);
  }
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

void SpriteRenderer::Draw(DrawContext& context) {
  if (sprite_ == nullptr || sprite_->texture() == nullptr) return;
  const Texture2D& texture = *sprite_->texture();
  const Transform* t = transform();
  const auto corners = LocalCorners(*sprite_, flipX_, flipY_);
  const Rect r = sprite_->rect();
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  // Pixels become fractions of the whole texture: x 32 and width 32 in a 128-pixel texture give
  // 0.25 to 0.5.
  float u0 = r.x / tw, u1 = r.xMax() / tw, v0 = r.y / th, v1 = r.yMax() / th;
  // Goes together with the flip in LocalCorners; without it an off-centre sprite would shift but
  // not mirror.
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  const Color m = drawMaterial().color();
  const Color tint{color_.r * m.r, color_.g * m.g, color_.b * m.b, color_.a * m.a};
  // Must list the corners in the same order as LocalCorners, since both are read with one index
  // below.
  const std::array<Vector2, 4> uv{Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1}, Vector2{u0, v1}};
  std::array<RenderVertex, 4> v;
  for (int i = 0; i < 4; ++i) v[i] = RenderVertex{context.WorldToPixel(t->TransformPoint(corners[i])), tint, uv[i]};
  // Two triangles share the diagonal from bottom-left to top-right.
  const RenderVertex triangles[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
  context.DrawTriangles(triangles, &texture);
}

}  // namespace Engine
