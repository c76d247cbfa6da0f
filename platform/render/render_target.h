// An off-screen RGBA image and the software rasteriser that draws into it. Every renderer, the UI and the
// overlays draw triangles here in pixel coordinates with the pointer's convention (origin bottom-left, y up);
// the window uploads the finished image, screenshots save it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace Engine {

class Texture2D;

// One corner of a triangle: pixel position, colour (multiplied with the texture) and texture coordinate
// (0..1, v up; ignored without a texture).
struct RenderVertex {
  Vector2 position;
  Color color = Color::white();
  Vector2 uv;
};

class RenderTarget {
public:
  RenderTarget() = default;
  RenderTarget(int width, int height);

  int width() const noexcept { return width_; }
  int height() const noexcept { return height_; }
  void Resize(int width, int height);

  // Pixel at (x, y), y counted from the bottom row.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);
  // Rows top to bottom, 4 bytes per pixel in R, G, B, A order (what PNG files and SDL's RGBA32 expect).
  const std::vector<std::uint8_t>& bytes() const noexcept { return bytes_; }

  // Limits drawing to a pixel rectangle (a camera's viewport); the default is the whole target.
  void SetClip(const Rect& pixels);
  void ResetClip();

  // Fills the clip rectangle (or the given one) with an opaque or translucent colour, no blending.
  void Clear(Color color);
  void ClearRect(const Rect& pixels, Color color);

  // Draws triangles (three vertices each) with source-over blending; texture may be null.
  void DrawTriangles(std::span<const RenderVertex> vertices, const Texture2D* texture = nullptr);
  void DrawTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                    const Texture2D* texture = nullptr);
  // Convenience shapes over DrawTriangles.
  void FillRect(const Rect& pixels, Color color);
  void FillCircle(Vector2 center, float radius, Color color, int segments = 24);
  // A straight stroke of the given pixel width between two points, with per-end colours.
  void DrawLine(Vector2 from, Vector2 to, float width, Color fromColor, Color toColor);
  // A textured rectangle: texture pixels `source` (bottom-left origin) drawn into `pixels`, tinted.
  void DrawTexture(const Rect& pixels, const Texture2D& texture, const Rect& source, Color tint = Color::white());

private:
  void Blend(int x, int y, float r, float g, float b, float a);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // half-open pixel bounds
};

}  // namespace Engine
