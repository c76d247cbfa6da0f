// Image: a graphic that draws a sprite (or a plain colour rectangle without one), stretched over its rectangle,
// or a part of it for filled images (fill amount 0..1, clamped, by a horizontal, vertical or radial sweep).
// Sliced images of a sprite with a border draw nine pieces: corners at their own size, edges stretched along
// one axis, the centre both ways. Tiled images draw stretched, like simple ones.
#pragma once

#include "platform/assets/field_codec.h"
#include "platform/ui/graphic.h"

namespace Engine {
class Sprite;
class Texture2D;
}

namespace Engine::UI {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

ZELVANE_ENUM(ImageType, {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled})
ZELVANE_ENUM(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180}, {"Radial360", FillMethod::Radial360})
// Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial 90 the corner BottomLeft 0,
// TopLeft 1, TopRight 2, BottomRight 3; radial 180 and 360 the edge Bottom 0, Left 1, Top 2, Right 3.

class Image : public Graphic {
public:
  Sprite* sprite() const noexcept { return sprite_; }
  void SetSprite(Sprite* sprite) noexcept { sprite_ = sprite; }
  ImageType type() const noexcept { return type_; }
  void SetType(ImageType type) noexcept { type_ = type; }
  FillMethod fillMethod() const noexcept { return fillMethod_; }
  void SetFillMethod(FillMethod method) noexcept { fillMethod_ = method; }
  int fillOrigin() const noexcept { return fillOrigin_; }
  void SetFillOrigin(int origin) noexcept { fillOrigin_ = origin; }
  float fillAmount() const noexcept { return fillAmount_; }
  void SetFillAmount(float value) noexcept;  // clamped to [0, 1]; NaN reads as 0
  bool fillClockwise() const noexcept { return fillClockwise_; }
  void SetFillClockwise(bool value) noexcept { fillClockwise_ = value; }
  bool preserveAspect() const noexcept { return preserveAspect_; }
  void SetPreserveAspect(bool value) noexcept { preserveAspect_ = value; }

  // The sprite's size in canvas units (its pixels scaled by the canvas's reference pixels per unit over the
  // sprite's), or (0, 0) without a sprite.
  Vector2 NativeSize() const;
  // Makes the rectangle the sprite's native size (the anchors collapse onto anchorMin).
  void SetNativeSize();

  void Draw(GraphicDrawContext& context) override;

private:
  // Draws the nine pieces over the normalised rectangle `part`; false (nothing drawn) without a sprite border.
  bool DrawSliced(GraphicDrawContext& context, const RectTransform& rect, const Rect& part, Color color) const;

  Sprite* sprite_ = nullptr;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

// Draws a quad of a rect transform (normalised rectangle `part` of it, 0..1) with a texture region.
void DrawRectPart(GraphicDrawContext& context, const RectTransform& rect, const Rect& part, Color color,
                  const Texture2D* texture, const Rect& uv);

}  // namespace Engine::UI
