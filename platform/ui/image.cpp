// Image sizing and drawing (simple, sliced into nine pieces, and filled).
#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"

namespace Engine::UI {
namespace {

struct Frame {
  Vector3 origin;  // world position of the rectangle's bottom-left corner
  Vector3 right;   // world vector across the width
  Vector3 up;      // world vector across the height
  Vector2 At(float u, float v) const {
    return {origin.x + right.x * u + up.x * v, origin.y + right.y * u + up.y * v};
  }
};

// The rectangle's frame on the target, moved by the context's draw offset.
Frame FrameOf(const RectTransform& rect, const GraphicDrawContext& context) {
  const auto corners = rect.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const Vector3 origin = corners[0] + Vector3(context.offset.x, context.offset.y, 0.0f);
  return Frame{origin, corners[3] - corners[0], corners[1] - corners[0]};
}

Rect SpriteUv(const Sprite* sprite) {
  if (sprite == nullptr || sprite->texture() == nullptr) return Rect(0, 0, 1, 1);
  const Texture2D& texture = *sprite->texture();
  const Rect r = sprite->rect();
  const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
  return Rect(r.x / w, r.y / h, r.width / w, r.height / h);
}

void WithClip(GraphicDrawContext& context, auto&& draw) {
  if (context.clipped) context.target.SetClip(context.clip);
  draw();
  if (context.clipped) context.target.ResetClip();
}

// Draws the normalised rectangle `part` of the frame with the texture region `uv` spread over that part.
void DrawQuad(GraphicDrawContext& context, const Frame& f, const Rect& part, const Rect& uv, Color color,
              const Texture2D* texture) {
  auto vertex = [&](float u, float v) {
    return RenderVertex{f.At(part.x + part.width * u, part.y + part.height * v), color,
                        Vector2(uv.x + uv.width * u, uv.y + uv.height * v)};
  };
  const RenderVertex quad[6] = {vertex(0, 0), vertex(0, 1), vertex(1, 1), vertex(0, 0), vertex(1, 1), vertex(1, 0)};
  WithClip(context, [&] { context.target.DrawTriangles(quad, texture); });
}

// Sprite pixels per canvas unit: the sprite's pixels per unit over the root canvas's reference pixels per unit.
float SpritePixelsPerCanvasUnit(const Sprite& sprite, Canvas* canvas) {
  float reference = 100.0f;
  if (canvas != nullptr) reference = canvas->rootCanvas()->referencePixelsPerUnit();
  const float spritePpu = sprite.pixelsPerUnit() > 0.0f ? sprite.pixelsPerUnit() : 100.0f;
  return reference > 0.0f ? spritePpu / reference : 1.0f;
}

// Splits [0, 1] at the two border widths `low` and `high` (fractions of the length); borders wider together than
// the length shrink in proportion, so the two ends meet and the middle vanishes.
std::array<float, 4> SliceStops(float low, float high) {
  const float sum = low + high;
  if (sum > 1.0f) {
    low /= sum;
    high /= sum;
  }
  return {0.0f, low, 1.0f - high, 1.0f};
}

// A point on the unit square's boundary in the direction `angle` (radians) from centre c.
Vector2 SquareEdgePoint(Vector2 c, float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1.0f - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.0f - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void DrawRectPart(GraphicDrawContext& context, const RectTransform& rect, const Rect& part, Color color,
                  const Texture2D* texture, const Rect& uv) {
  const Frame f = FrameOf(rect, context);
  const Rect partUv(uv.x + uv.width * part.x, uv.y + uv.height * part.y, uv.width * part.width,
                    uv.height * part.height);
  DrawQuad(context, f, part, partUv, color, texture);
}

void Image::SetFillAmount(float value) noexcept {
  fillAmount_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

Vector2 Image::NativeSize() const {
  if (sprite_ == nullptr) return Vector2::zero();
  const float pixelsPerUnit = SpritePixelsPerCanvasUnit(*sprite_, canvas());
  const Rect r = sprite_->rect();
  return {r.width / pixelsPerUnit, r.height / pixelsPerUnit};
}

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  if (sprite_ == nullptr || rect == nullptr) return;
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta(NativeSize());
}

void Image::Draw(GraphicDrawContext& context) {
  const RectTransform* rect = rectTransform();
  if (rect == nullptr) return;
  const Color color = DrawColor(context);
  if (color.a <= 0.0f) return;
  const Texture2D* texture = sprite_ != nullptr ? sprite_->texture() : nullptr;
  const Rect uv = SpriteUv(sprite_);
  Rect part(0, 0, 1, 1);
  if (preserveAspect_ && sprite_ != nullptr) {
    const Rect r = rect->rect();
    const Rect s = sprite_->rect();
    if (r.width > 0 && r.height > 0 && s.width > 0 && s.height > 0) {
      const float rectAspect = r.width / r.height, spriteAspect = s.width / s.height;
      if (spriteAspect > rectAspect) {
        const float h = rectAspect / spriteAspect;
        part = Rect(0, (1 - h) * 0.5f, 1, h);
      } else {
        const float w = spriteAspect / rectAspect;
        part = Rect((1 - w) * 0.5f, 0, w, 1);
      }
    }
  }
  if (type_ == ImageType::Sliced && DrawSliced(context, *rect, part, color)) return;
  if (type_ != ImageType::Filled) {
    DrawRectPart(context, *rect, part, color, texture, uv);
    return;
  }
  if (fillAmount_ <= 0.0f) return;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Rect filled = part;
    if (fillMethod_ == FillMethod::Horizontal) {
      filled.width = part.width * fillAmount_;
      if (fillOrigin_ == 1) filled.x = part.x + part.width - filled.width;
    } else {
      filled.height = part.height * fillAmount_;
      if (fillOrigin_ == 1) filled.y = part.y + part.height - filled.height;
    }
    DrawRectPart(context, *rect, filled, color, texture, uv);
    return;
  }
  // Radial fills: a fan from the sweep's centre to points on the rectangle's edge.
  constexpr float kPi = 3.14159265358979f;
  Vector2 centre{0.5f, 0.5f};
  float start = 0.0f, total = 2.0f * kPi;
  const int origin = ((fillOrigin_ % 4) + 4) % 4;
  if (fillMethod_ == FillMethod::Radial90) {
    static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    centre = corners[origin];
    total = 0.5f * kPi;
    const float base[4] = {0.0f, 1.5f * kPi, kPi, 0.5f * kPi};  // quadrant starting angles (counter-clockwise)
    start = fillClockwise_ ? base[origin] + total : base[origin];
  } else if (fillMethod_ == FillMethod::Radial180) {
    static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    centre = edges[origin];
    total = kPi;
    const float base[4] = {0.0f, 1.5f * kPi, kPi, 0.5f * kPi};
    start = fillClockwise_ ? base[origin] + total : base[origin];
  } else {
    const float base[4] = {1.5f * kPi, kPi, 0.5f * kPi, 0.0f};  // bottom, left, top, right
    start = base[origin];
  }
  const float sweep = total * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
  constexpr int kMostSteps = 64;
  const int steps =
      std::clamp(static_cast<int>(std::ceil(64.0f * fillAmount_ * total / (2.0f * kPi))), 2, kMostSteps);
  const Frame f = FrameOf(*rect, context);
  auto vertex = [&](Vector2 n) {
    const float nu = part.x + part.width * n.x, nv = part.y + part.height * n.y;
    return RenderVertex{f.At(nu, nv), color, Vector2(uv.x + uv.width * nu, uv.y + uv.height * nv)};
  };
  std::array<RenderVertex, kMostSteps * 3> fan;
  Vector2 previous = SquareEdgePoint(centre, start);
  for (int i = 1; i <= steps; ++i) {
    const Vector2 next = SquareEdgePoint(centre, start + sweep * static_cast<float>(i) / static_cast<float>(steps));
    fan[(i - 1) * 3] = vertex(centre);
    fan[(i - 1) * 3 + 1] = vertex(previous);
    fan[(i - 1) * 3 + 2] = vertex(next);
    previous = next;
  }
  const std::span<const RenderVertex> drawn(fan.data(), static_cast<std::size_t>(steps) * 3);
  WithClip(context, [&] { context.target.DrawTriangles(drawn, texture); });
}

bool Image::DrawSliced(GraphicDrawContext& context, const RectTransform& rect, const Rect& part, Color color) const {
  if (sprite_ == nullptr || sprite_->texture() == nullptr) return false;
  const Vector4 border = sprite_->border();
  if (border.x <= 0.0f && border.y <= 0.0f && border.z <= 0.0f && border.w <= 0.0f) return false;
  const Rect local = rect.rect();
  const float width = local.width * part.width, height = local.height * part.height;
  if (!(width > 0.0f) || !(height > 0.0f)) return false;
  // The border's size in canvas units, as a fraction of the drawn rectangle; the canvas's scale turns units into
  // screen pixels through the rectangle's world corners.
  const float pixelsPerUnit = SpritePixelsPerCanvasUnit(*sprite_, canvas());
  const std::array<float, 4> xs = SliceStops(border.x / pixelsPerUnit / width, border.z / pixelsPerUnit / width);
  const std::array<float, 4> ys = SliceStops(border.y / pixelsPerUnit / height, border.w / pixelsPerUnit / height);
  // The same cuts in the texture: the sprite's rectangle split at its border pixels.
  const Texture2D& texture = *sprite_->texture();
  const Rect uv = SpriteUv(sprite_);
  const float texelU = 1.0f / static_cast<float>(texture.width());
  const float texelV = 1.0f / static_cast<float>(texture.height());
  const std::array<float, 4> us = {uv.x, uv.x + border.x * texelU, uv.xMax() - border.z * texelU, uv.xMax()};
  const std::array<float, 4> vs = {uv.y, uv.y + border.y * texelV, uv.yMax() - border.w * texelV, uv.yMax()};

  const Frame f = FrameOf(rect, context);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const float x0 = xs[column], x1 = xs[column + 1], y0 = ys[row], y1 = ys[row + 1];
      if (!(x1 > x0) || !(y1 > y0)) continue;  // an empty piece (no border on that side, or shrunk away)
      const Rect piece(part.x + part.width * x0, part.y + part.height * y0, part.width * (x1 - x0),
                       part.height * (y1 - y0));
      const Rect pieceUv(us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]);
      DrawQuad(context, f, piece, pieceUv, color, &texture);
    }
  }
  return true;
}

}  // namespace Engine::UI
