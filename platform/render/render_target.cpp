// The software rasteriser: edge functions over each triangle's pixel box, sampled at pixel centres with a
// top-left fill rule (shared edges are drawn once), colours and texture coordinates interpolated.
#include "platform/render/render_target.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture.h"

namespace Engine {

namespace {

// Draws triangles into a byte image on the CPU. FillRect, FillCircle, DrawLine and DrawTexture
// reduce to DrawTriangle, which tests pixel centres within the clip and passes the covered ones to
// Blend, while the clear methods overwrite pixels through SetPixel. Edge underlies the test: it
// gives twice the signed area of a, b and the point, positive when the point lies left of the line
// from a to b with y up. Coordinates count rows from the bottom but storage starts at the top, so
// pixel access flips y. The clip stays within the image, and Blend relies on that.
float Edge(Vector2 a, Vector2 b, float px, float py) { return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x); }

// An edge owns the pixels exactly on it when it is a top or left edge (for counter-clockwise winding in a
// y-up system); the others need a strictly positive value.
bool OwnsBoundary(Vector2 a, Vector2 b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  // Two triangles of the same winding run along a shared edge in opposite directions. Negating dx
  // and dy flips this result, so exactly one of them owns a pixel centre lying on the edge.
  return (dy < 0.0f) || (dy == 0.0f && dx > 0.0f);
}

std::uint8_t ToByte(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  // Rounds to the nearest step instead of cutting off: 0.5 gives 127.5 and is stored as 128, while
  // 1.2 has been clamped and gives 255.
  return static_cast<std::uint8_t>(std::nearbyint(v * 255.0f));
}

}  // namespace

RenderTarget::RenderTarget(int width, int height) { Resize(width, height); }

void RenderTarget::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // The old picture is discarded and every byte becomes 0, even when the size is unchanged.
  // Widening before the multiplication keeps large sizes from overflowing int.
  bytes_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
  ResetClip();
}

Color32 RenderTarget::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
  // Flips y, as the top row is stored first. In an image 4 wide and 3 high, pixel (0, 0) is at (2
  // * 4 + 0) * 4 = byte 32.
  const std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4u;
  return Color32(bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]);
}

void RenderTarget::SetPixel(int x, int y, Color32 c) {
  // Only the image bounds are checked here; the clip is ignored, so callers that must respect it,
  // like ClearRect, limit their own range.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4u;
  bytes_[i] = c.r;
  bytes_[i + 1] = c.g;
  bytes_[i + 2] = c.b;
  bytes_[i + 3] = c.a;
}

void RenderTarget::SetClip(const Rect& pixels) {
  // Edges round to the nearest pixel, and the far edge is rounded itself instead of adding a
  // rounded width. Viewports 0 to 50.5 and 50.5 to 101 therefore both meet at 51, with no gap or
  // overlap. A rectangle outside the image clamps to an empty clip.
  clipX0_ = std::clamp(static_cast<int>(std::floor(pixels.x + 0.5f)), 0, width_);
  clipY0_ = std::clamp(static_cast<int>(std::floor(pixels.y + 0.5f)), 0, height_);
  clipX1_ = std::clamp(static_cast<int>(std::floor(pixels.xMax() + 0.5f)), 0, width_);
  clipY1_ = std::clamp(static_cast<int>(std::floor(pixels.yMax() + 0.5f)), 0, height_);
}

void RenderTarget::ResetClip() {
  clipX0_ = 0;
  clipY0_ = 0;
  clipX1_ = width_;
  clipY1_ = height_;
}

void RenderTarget::Clear(Color color) {
  ClearRect(Rect(static_cast<float>(clipX0_), static_cast<float>(clipY0_), static_cast<float>(clipX1_ - clipX0_),
                 static_cast<float>(clipY1_ - clipY0_)),
            color);
}

void RenderTarget::ClearRect(const Rect& pixels, Color color) {
  const Color32 c(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  // Uses the same rounding as SetClip, then intersects with the clip. If they do not overlap, the
  // start is not below the end and the loops do nothing.
  const int x0 = std::max(clipX0_, static_cast<int>(std::floor(pixels.x + 0.5f)));
  const int y0 = std::max(clipY0_, static_cast<int>(std::floor(pixels.y + 0.5f)));
  const int x1 = std::min(clipX1_, static_cast<int>(std::floor(pixels.xMax() + 0.5f)));
  const int y1 = std::min(clipY1_, static_cast<int>(std::floor(pixels.yMax() + 0.5f)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) SetPixel(x, y, c);
  }
}

void RenderTarget::Blend(int x, int y, float r, float g, float b, float a) {
  if (a <= 0.0f) return;
  // There is no bounds check: x and y must lie inside the image, which DrawTriangle ensures by
  // walking only pixels within the clip.
  const std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4u;
  a = std::min(a, 1.0f);
  const float inv = 1.0f - a;
  const float dr = bytes_[i] / 255.0f;
  const float dg = bytes_[i + 1] / 255.0f;
  const float db = bytes_[i + 2] / 255.0f;
  const float da = bytes_[i + 3] / 255.0f;
  // Half-transparent red over opaque black gives 1 * 0.5 + 0 * 0.5, stored as 128, and alpha 0.5 +
  // 1 * 0.5, stored as 255, so an opaque image stays opaque.
  bytes_[i] = ToByte(r * a + dr * inv);
  bytes_[i + 1] = ToByte(g * a + dg * inv);
  bytes_[i + 2] = ToByte(b * a + db * inv);
  bytes_[i + 3] = ToByte(a + da * inv);
}

void RenderTarget::DrawTriangles(std::span<const RenderVertex> vertices, const Texture2D* texture) {
  // One or two leftover vertices are ignored: seven vertices draw two triangles.
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) DrawTriangle(vertices[i], vertices[i + 1], vertices[i + 2], texture);
}

void RenderTarget::DrawTriangle(const RenderVertex& va, const RenderVertex& vb, const RenderVertex& vc,
                                const Texture2D* texture) {
  const RenderVertex* v0 = &va;
  const RenderVertex* v1 = &vb;
  const RenderVertex* v2 = &vc;
  float area = Edge(v0->position, v1->position, v2->position.x, v2->position.y);
  // The comparison is negated because any comparison with NaN is false, so a plain "less than"
  // test would let NaN through.
  if (!(std::fabs(area) > 1e-12f)) return;  // degenerate (or NaN)
  if (area < 0.0f) {
    // Both windings are drawn. Swapping whole vertices makes the triangle counter-clockwise, as
    // the sign tests and OwnsBoundary expect, and keeps each colour and uv with its position.
    std::swap(v1, v2);
    area = -area;
  }
  const Vector2 p0 = v0->position, p1 = v1->position, p2 = v2->position;
  const float minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
  const float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
  // Must come before the casts below, since converting an infinite value to int is undefined.
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return;
  const int x0 = std::max(clipX0_, static_cast<int>(std::floor(minX)));
  // The loops include their last pixel while the clip's end is exclusive, hence the - 1.
  const int x1 = std::min(clipX1_ - 1, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(clipY0_, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(clipY1_ - 1, static_cast<int>(std::ceil(maxY)));
  if (x0 > x1 || y0 > y1) return;
  // Edge i is opposite vertex i.
  const bool own0 = OwnsBoundary(p1, p2), own1 = OwnsBoundary(p2, p0), own2 = OwnsBoundary(p0, p1);
  // The three edge values add up to the area, so scaling by this turns them into weights that sum
  // to 1. For (0,0), (4,0), (0,4) the area is 16; at centre (0.5, 0.5) the values are 12, 2 and 2,
  // giving 0.75, 0.125 and 0.125.
  const float invArea = 1.0f / area;
  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = x0; x <= x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float w0 = Edge(p1, p2, px, py);
      const float w1 = Edge(p2, p0, px, py);
      const float w2 = Edge(p0, p1, px, py);
      if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
      // A centre exactly on an edge counts only if this triangle owns that edge; otherwise
      // translucent neighbours would blend twice there and show a seam.
      if ((w0 == 0.0f && !own0) || (w1 == 0.0f && !own1) || (w2 == 0.0f && !own2)) continue;
      const float b0 = w0 * invArea, b1 = w1 * invArea, b2 = w2 * invArea;
      float r = v0->color.r * b0 + v1->color.r * b1 + v2->color.r * b2;
      float g = v0->color.g * b0 + v1->color.g * b1 + v2->color.g * b2;
      float b = v0->color.b * b0 + v1->color.b * b1 + v2->color.b * b2;
      float a = v0->color.a * b0 + v1->color.a * b1 + v2->color.a * b2;
      if (texture != nullptr) {
        const float u = v0->uv.x * b0 + v1->uv.x * b1 + v2->uv.x * b2;
        const float v = v0->uv.y * b0 + v1->uv.y * b1 + v2->uv.y * b2;
        const Color32 t = texture->Sample(u, v);
        // The texel multiplies the vertex colour, so white vertices show the texture unchanged.
        r *= t.r / 255.0f;
        g *= t.g / 255.0f;
        b *= t.b / 255.0f;
        a *= t.a / 255.0f;
      }
      Blend(x, y, r, g, b, a);
    }
  }
}

void RenderTarget::FillRect(const Rect& pixels, Color color) {
  const RenderVertex a{{pixels.x, pixels.y}, color, {0, 0}};
  const RenderVertex b{{pixels.xMax(), pixels.y}, color, {1, 0}};
  const RenderVertex c{{pixels.xMax(), pixels.yMax()}, color, {1, 1}};
  const RenderVertex d{{pixels.x, pixels.yMax()}, color, {0, 1}};
  // Both halves run counter-clockwise and share the diagonal a to c, which is drawn once. A
  // rectangle from 0.5 to 2.5 on both axes covers pixels 0 and 1: centres on the left and lower
  // edges count, those on the right and upper edges do not.
  DrawTriangle(a, b, c);
  DrawTriangle(a, c, d);
}

void RenderTarget::FillCircle(Vector2 center, float radius, Color color, int segments) {
  if (!(radius > 0.0f)) return;
  segments = std::max(segments, 6);
  const RenderVertex mid{center, color, {}};
  for (int i = 0; i < segments; ++i) {
    const float a0 = 6.28318531f * static_cast<float>(i) / static_cast<float>(segments);
    // The same formula gives the next slice its a0, so neighbouring slices share identical rim
    // points and leave no cracks.
    const float a1 = 6.28318531f * static_cast<float>(i + 1) / static_cast<float>(segments);
    const RenderVertex p{{center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)}, color, {}};
    const RenderVertex q{{center.x + radius * std::cos(a1), center.y + radius * std::sin(a1)}, color, {}};
    DrawTriangle(mid, p, q);
  }
}

void RenderTarget::DrawLine(Vector2 from, Vector2 to, float width, Color fromColor, Color toColor) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Equal end points have no direction and would divide by zero below, so they draw nothing.
  if (!(length > 0.0f) || !(width > 0.0f)) return;
  // The direction turned a quarter and scaled to half the width. From (0, 0) to (10, 0) with width
  // 2 this is (0, 1), so the stroke spans y -1 to 1 and ends flat at both points.
  const float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
  const RenderVertex a{{from.x + nx, from.y + ny}, fromColor, {}};
  const RenderVertex b{{from.x - nx, from.y - ny}, fromColor, {}};
  const RenderVertex c{{to.x - nx, to.y - ny}, toColor, {}};
  const RenderVertex d{{to.x + nx, to.y + ny}, toColor, {}};
  DrawTriangle(a, b, c);
  DrawTriangle(a, c, d);
}

void RenderTarget::DrawTexture(const Rect& pixels, const Texture2D& texture, const Rect& source, Color tint) {
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  if (tw <= 0.0f || th <= 0.0f) return;
  // Turns texel positions into 0..1 coordinates: in a texture 64 wide, a source from x 16 to 32
  // gives u 0.25 to 0.5.
  const float u0 = source.x / tw, u1 = source.xMax() / tw, v0 = source.y / th, v1 = source.yMax() / th;
  const RenderVertex a{{pixels.x, pixels.y}, tint, {u0, v0}};
  const RenderVertex b{{pixels.xMax(), pixels.y}, tint, {u1, v0}};
  const RenderVertex c{{pixels.xMax(), pixels.yMax()}, tint, {u1, v1}};
  const RenderVertex d{{pixels.x, pixels.yMax()}, tint, {u0, v1}};
  DrawTriangle(a, b, c, &texture);
  DrawTriangle(a, c, d, &texture);
}

}  // namespace Engine
