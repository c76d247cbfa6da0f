// Sliced images: a sprite with a border draws nine pieces. Corners keep their pixels at any rectangle size (scaled
// by the canvas's scale over the sprite's pixels per unit), edges stretch along one axis, the centre both ways,
// and borders too wide for the rectangle shrink in proportion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>

#include "platform/render/render_pipeline.h"
#include "platform/render/frame_image.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "tests/platform/ui/ui_fixture.h"

namespace Engine::UI::Testing {
namespace {

// The fixture picture: 12 x 12 pixels with a border of 2 on the left and bottom and 6 on the right and top, so a
// wrong side or an even split shows. Each of the nine regions has its own hue; corners are checkered, the left
// and right edges striped across x, the bottom and top edges striped across y, the centre plain. So a corner drawn
// at the wrong scale, an edge stretched the wrong way or a piece out of place changes some pixel.
constexpr int kSize = 12;
constexpr int kLeft = 2, kBottom = 2, kRight = 6, kTop = 6;

int RegionOf(int pixel, int low, int high) { return pixel < low ? 0 : pixel >= kSize - high ? 2 : 1; }

Color32 FixturePixel(int x, int y) {
  const int column = RegionOf(x, kLeft, kRight), row = RegionOf(y, kBottom, kTop);
  const int region = row * 3 + column;
  int shade = 0;
  if (column != 1 && row != 1) shade = (x + y) & 1;
  else if (column != 1) shade = x & 1;
  else if (row != 1) shade = y & 1;
  return Color32(static_cast<std::uint8_t>(40 + region * 20), static_cast<std::uint8_t>(240 - region * 20),
                 static_cast<std::uint8_t>(shade ? 200 : 100), 255);
}

Sprite* FixtureSprite(float pixelsPerUnit, Vector4 border = Vector4(kLeft, kBottom, kRight, kTop)) {
  Texture2D* texture = Texture2D::Create(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) texture->SetPixel32(x, y, FixturePixel(x, y));
  }
  return Sprite::Create(texture, Rect(0, 0, kSize, kSize), Vector2(0.5f, 0.5f), pixelsPerUnit, border);
}

// The texture pixel a screen pixel (counted from the rectangle's corner) shows along one axis, for a texel size
// of `scale` screen pixels and a rectangle `length` pixels long: the low border from its start, the high border
// from its end, and for the stretched middle any middle pixel (the pattern does not vary along a stretch).
int ExpectedTexel(int pixel, float length, float scale, int low, int high) {
  const float centre = static_cast<float>(pixel) + 0.5f;
  if (centre < low * scale) return static_cast<int>(std::floor(centre / scale));
  const float highStart = length - high * scale;
  if (centre >= highStart) return kSize - high + static_cast<int>(std::floor((centre - highStart) / scale));
  return low;
}

// Whether a drawn colour is the texel (tx, ty) or one next to it in the same region: renderers may pick the
// neighbouring texel where a pixel centre falls on (or, in software, near) a texel edge, but every pixel must
// come from its own region, so each border ends on the right pixel.
bool ShowsTexelNear(Color32 got, int tx, int ty) {
  const int column = RegionOf(tx, kLeft, kRight), row = RegionOf(ty, kBottom, kTop);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = tx + dx, y = ty + dy;
      if (x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
      if (RegionOf(x, kLeft, kRight) != column || RegionOf(y, kBottom, kTop) != row) continue;
      const Color32 p = FixturePixel(x, y);
      if (std::tie(got.r, got.g, got.b) == std::tie(p.r, p.g, p.b)) return true;
    }
  }
  return false;
}

class SlicedImageTest : public UITest {
protected:
  // Draws the sprite sliced over a w x h rectangle (canvas units) at (10, 10) of a canvas of the given scale.
  FrameImage Draw(Sprite* sprite, float w, float h, float canvasScale = 1.0f, ImageType type = ImageType::Sliced,
                    Vector2 at = Vector2(10, 10)) {
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetScaleFactor(canvasScale);
    canvas->UpdateRootLayout();
    Image* image = MakeBox("Panel", canvas->transform(), at.x, at.y, w, h);
    image->SetSprite(sprite);
    image->SetType(type);
    FrameImage frame = RenderPipeline::RenderToTarget(400, 300);
    Object::DestroyImmediate(canvas->gameObject());  // the next drawing starts from an empty screen
    return frame;
  }
};

struct SizeCase {
  float canvasScale;
  float pixelsPerUnit;
  float width, height;  // canvas units
  Vector2 at{10, 10};   // the rectangle's corner in canvas units
};

TEST_F(SlicedImageTest, CornersKeepTheirPixelsEdgesAndCentreStretch) {
  const SizeCase cases[] = {
      {1, 100, 12, 12},   // native size: the picture as it is
      {1, 100, 40, 30},   // larger both ways
      {1, 100, 9, 100},   // a centre one pixel wide, very tall
      {1, 100, 8, 8},     // exactly the borders: no centre
      {2, 100, 20, 15},   // the canvas's scale doubles every texel
      {2, 200, 40, 30},   // a sprite of 200 pixels per unit on a doubled canvas: texels one pixel again
      {3, 100, 10, 9},    // odd scale, three pixels per texel
      {0.5f, 100, 48, 40},  // half scale: every pixel centre lies between two texels, the higher one is drawn
      {0.5f, 100, 466, 90, {170, 402}},  // the same away from the origin, where rounding used to speckle rows
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.canvasScale << " ppu " << c.pixelsPerUnit << " size "
                                      << c.width << "x" << c.height);
    const FrameImage frame = Draw(FixtureSprite(c.pixelsPerUnit), c.width, c.height, c.canvasScale,
                                    ImageType::Sliced, c.at);
    const float texel = c.canvasScale * 100.0f / c.pixelsPerUnit;
    const float w = c.width * c.canvasScale, h = c.height * c.canvasScale;
    const int x0 = static_cast<int>(c.at.x * c.canvasScale), y0 = static_cast<int>(c.at.y * c.canvasScale);
    int wrong = 0;
    for (int y = 0; y < static_cast<int>(h); ++y) {
      for (int x = 0; x < static_cast<int>(w); ++x) {
        const int tx = ExpectedTexel(x, w, texel, kLeft, kRight), ty = ExpectedTexel(y, h, texel, kBottom, kTop);
        const Color32 got = frame.GetPixel(x0 + x, y0 + y);
        if (!ShowsTexelNear(got, tx, ty) && ++wrong <= 3) {
          const Color32 expected = FixturePixel(tx, ty);
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << ","
                        << int(got.b) << " instead of " << int(expected.r) << "," << int(expected.g) << ","
                        << int(expected.b);
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    // Nothing is drawn outside the rectangle.
    EXPECT_EQ(frame.GetPixel(x0 - 1, y0 + 1).r, 0);
    EXPECT_EQ(frame.GetPixel(x0 + static_cast<int>(w), y0 + 1).r, 0);
    EXPECT_EQ(frame.GetPixel(x0 + 1, y0 + static_cast<int>(h)).r, 0);
  }
}

// Region (0..8, row * 3 + column) of a drawn colour, found from the fixture's own pixels.
int RegionOfColour(Color32 colour) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Color32 p = FixturePixel(x, y);
      if (p.r == colour.r && p.g == colour.g && p.b == colour.b) {
        return RegionOf(y, kBottom, kTop) * 3 + RegionOf(x, kLeft, kRight);
      }
    }
  }
  return -1;
}

TEST_F(SlicedImageTest, BordersWiderThanTheRectangleShrinkInProportion) {
  // Columns (and rows) of the drawn regions, left to right (bottom to top): a 4 wide rectangle shares its width
  // 1 : 3 between borders of 2 and 6 and has no centre; a stretched picture or an even split would differ.
  struct ShrinkCase {
    float width, height;
    std::string columns, rows;  // region column (row) per pixel: 0 low border, 1 middle, 2 high border
  };
  const ShrinkCase cases[] = {
      {4, 4, "0222", "0222"},
      {4, 20, "0222", "00111111111111222222"},
      {24, 4, "001111111111111111222222", "0222"},
  };
  for (const ShrinkCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    ASSERT_EQ(c.columns.size(), static_cast<std::size_t>(c.width));
    ASSERT_EQ(c.rows.size(), static_cast<std::size_t>(c.height));
    const FrameImage frame = Draw(FixtureSprite(100), c.width, c.height);
    for (int y = 0; y < static_cast<int>(c.height); ++y) {
      for (int x = 0; x < static_cast<int>(c.width); ++x) {
        const int region = RegionOfColour(frame.GetPixel(10 + x, 10 + y));
        EXPECT_EQ(region, (c.rows[y] - '0') * 3 + (c.columns[x] - '0')) << "pixel (" << x << ", " << y << ")";
      }
    }
  }
}

TEST_F(SlicedImageTest, ASpriteWithoutABorderDrawsStretchedAsASimpleImage) {
  Sprite* plain = FixtureSprite(100, Vector4());
  const FrameImage sliced = Draw(plain, 37, 23, 1.0f, ImageType::Sliced);
  const FrameImage simple = Draw(plain, 37, 23, 1.0f, ImageType::Simple);
  EXPECT_EQ(sliced.bytes(), simple.bytes());
  // Three pixels in from the left, the stretched picture still shows its left edge, where a sliced one would
  // already show the centre.
  EXPECT_EQ(RegionOfColour(sliced.GetPixel(10 + 3, 10 + 5)), 3);
}

}  // namespace
}  // namespace Engine::UI::Testing
