// Sprites: a rectangle of a texture with a pivot and a scale (pixels per world unit). Named sprites load by
// name from the assets' Sprites folder: "coin" is Sprites/coin.png, the whole image, pivot at the centre,
// 100 pixels per unit, unless Sprites/coin.json gives {"pixelsPerUnit": n, "pivot": [x, y]} (pivot 0..1).
// The same file may give "border": [left, bottom, right, top] in pixels, the frame sliced images keep unstretched.
#pragma once

#include <string>

#include "platform/assets/object_codecs.h"
#include "platform/engine/object.h"
#include "platform/math/bounds.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector4.h"

namespace Engine {

class Texture2D;

class Sprite : public Object {
public:
  Sprite(Texture2D* texture, const Rect& rect, Vector2 pivotPixels, float pixelsPerUnit,
         Vector4 border = Vector4());

  Texture2D* texture() const noexcept { return texture_; }
  // The sprite's rectangle in texture pixels (bottom-left origin); textureRect is the same rectangle.
  Rect rect() const noexcept { return rect_; }
  Rect textureRect() const noexcept { return rect_; }
  // The pivot in pixels from the rectangle's bottom-left corner.
  Vector2 pivot() const noexcept { return pivot_; }
  float pixelsPerUnit() const noexcept { return pixelsPerUnit_; }
  // The unstretched frame in pixels: x left, y bottom, z right, w top (all 0 for a sprite without one).
  Vector4 border() const noexcept { return border_; }
  // The local box of the sprite in world units around its pivot (z extent 0).
  Bounds bounds() const;

  // A sprite over part of a texture; pivot normalised (0..1 across the rectangle). Kept by the asset store.
  // Raises ArgumentNullException for a null texture, ArgumentException for a rectangle outside it or a border
  // that is negative or wider (taller) than the rectangle.
  static Sprite* Create(Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit = 100.0f,
                        Vector4 border = Vector4());
  // Whether a border fits a rectangle of this size (non-negative, finite, each pair within the size).
  static bool BorderFits(Vector4 border, float width, float height) noexcept;
  // A named sprite from the assets; null when missing.
  static Sprite* Find(const std::string& name);

private:
  Texture2D* texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
  Vector4 border_;
};

// Sprites and textures are asset fields in templates: by name, shared.
template <>
struct AssetLoader<Sprite*> {
  static Sprite* Load(const std::string& name) { return Sprite::Find(name); }
  static std::string NameOf(Sprite* const& sprite) { return sprite == nullptr ? std::string() : sprite->name(); }
  static bool IsEmpty(Sprite* const& sprite) { return sprite == nullptr; }
};

template <>
struct AssetLoader<Texture2D*> {
  static Texture2D* Load(const std::string& name);
  static std::string NameOf(Texture2D* const& texture);
  static bool IsEmpty(Texture2D* const& texture) { return texture == nullptr; }
};

}  // namespace Engine
