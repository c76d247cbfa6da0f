// Draws a sprite on its object's transform, tinted and optionally mirrored.
#pragma once

#include "platform/math/color.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
  Sprite* sprite() const noexcept { return sprite_; }
  void SetSprite(Sprite* sprite) noexcept { sprite_ = sprite; }
  Color color() const noexcept { return color_; }
  void SetColor(Color value) noexcept { color_ = value; }
  // Mirrors the sprite around its pivot.
  bool flipX() const noexcept { return flipX_; }
  void SetFlipX(bool value) noexcept { flipX_ = value; }
  bool flipY() const noexcept { return flipY_; }
  void SetFlipY(bool value) noexcept { flipY_ = value; }

  Bounds bounds() const override;
  void Draw(DrawContext& context) override;

private:
  Sprite* sprite_ = nullptr;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace Engine
