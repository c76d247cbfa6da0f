// Drawing: an offscreen frame of a small canvas with an image and a label has the expected colours; filled
// images draw only their filled part; a canvas group fades its content.
#include <gtest/gtest.h>

#include "platform/render/render_pipeline.h"
#include "platform/render/frame_image.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/effects.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw.h"
#include "tests/platform/ui/ui_fixture.h"

namespace Engine::UI::Testing {
namespace {

class ScreenshotTest : public UITest {
protected:
  FrameImage Frame() { return RenderPipeline::RenderToTarget(400, 300); }
};

int CountPixels(const FrameImage& image, const Rect& area, bool (*match)(Color32)) {
  int count = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y) {
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
      if (match(image.GetPixel(x, y))) ++count;
    }
  }
  return count;
}

TEST_F(ScreenshotTest, CanvasWithAnImageAndALabel) {
  ASSERT_TRUE(Fonts::Available(false));
  Canvas* canvas = MakeCanvas("Canvas");
  Image* panel = MakeBox("Panel", canvas->transform(), 50, 50, 200, 100);
  panel->SetColor(Color(1, 0, 0, 1));
  Image* label = MakeBox("LabelArea", panel->transform(), 0, 0, 200, 100);
  label->SetEnabled(false);  // only the text below draws in this rectangle
  auto* text = label->gameObject()->AddComponent<Text>();
  text->SetText("Level 12");
  text->SetFontSize(40);
  text->SetColor(Color(1, 1, 1, 1));
  text->SetAlignment(TextAnchor::MiddleCenter);

  const FrameImage image = Frame();
  // Outside the panel: the background; a corner of the panel: pure red.
  EXPECT_EQ(image.GetPixel(10, 10).r, 0);
  const Color32 corner = image.GetPixel(55, 55);
  EXPECT_EQ(corner.r, 255);
  EXPECT_EQ(corner.g, 0);
  EXPECT_EQ(corner.b, 0);
  // The label puts white glyph pixels in the middle of the panel and none outside its rectangle.
  const int white = CountPixels(image, Rect(50, 50, 200, 100), [](Color32 c) { return c.g > 200 && c.r > 200; });
  EXPECT_GT(white, 100);
  EXPECT_EQ(CountPixels(image, Rect(50, 50, 200, 10), [](Color32 c) { return c.g > 200; }), 0);
  EXPECT_EQ(CountPixels(image, Rect(260, 0, 140, 300), [](Color32 c) { return c.g > 200; }), 0);
}

TEST_F(ScreenshotTest, MarkupInTextIsDrawnAsPlainCharacters) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* area = MakeBox("Area", canvas->transform(), 0, 0, 400, 100);
  area->SetEnabled(false);
  auto* text = area->gameObject()->AddComponent<Text>();
  text->SetFontSize(30);
  text->SetText("<b>Bob</b>");
  EXPECT_EQ(text->text(), "<b>Bob</b>");
  const float plain = text->preferredWidth();
  text->SetText("Bob");
  EXPECT_GT(plain, text->preferredWidth() * 2.0f);  // the tags take room: they are shown, not obeyed
}

TEST_F(ScreenshotTest, FilledImageDrawsOnlyItsFillAndGroupsFade) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* bar = MakeBox("Bar", canvas->transform(), 0, 0, 200, 20);
  bar->SetColor(Color(0, 1, 0, 1));
  bar->SetType(ImageType::Filled);
  bar->SetFillMethod(FillMethod::Horizontal);
  bar->SetFillAmount(1.7f);
  EXPECT_EQ(bar->fillAmount(), 1.0f);
  bar->SetFillAmount(0.25f);
  FrameImage image = Frame();
  EXPECT_EQ(image.GetPixel(40, 10).g, 255);
  EXPECT_EQ(image.GetPixel(60, 10).g, 0);

  bar->SetFillAmount(1.0f);
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  image = Frame();
  EXPECT_NEAR(image.GetPixel(150, 10).g, 128, 2);
  group->SetAlpha(-1.0f);
  EXPECT_EQ(group->alpha(), 0.0f);
}

TEST_F(ScreenshotTest, ShineDrawsABandOnlyWhileEnabled) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* row = MakeBox("Row", canvas->transform(), 0, 0, 200, 40);
  row->SetColor(Color(0, 0, 1, 1));
  auto* shine = row->gameObject()->AddComponent<ShineEffect>();
  shine->SetEnabled(false);
  FrameImage image = Frame();
  EXPECT_EQ(CountPixels(image, Rect(0, 0, 200, 40), [](Color32 c) { return c.r > 50; }), 0);
  shine->SetEnabled(true);
  shine->SetDuration(1.0f);
  driver.Step(30, 1.0 / 60.0);  // half-way through the sweep
  image = Frame();
  EXPECT_GT(CountPixels(image, Rect(0, 0, 200, 40), [](Color32 c) { return c.r > 50; }), 50);
  EXPECT_EQ(CountPixels(image, Rect(200, 0, 200, 40), [](Color32 c) { return c.r > 50; }), 0);
}

TEST_F(ScreenshotTest, SpriteImageTakesItsNativeSizeAndDrawsItsPixels) {
  Texture2D* texture = Texture2D::Create(64, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) texture->SetPixel32(x, y, x < 32 ? Color32(255, 255, 0, 255) : Color32(0, 0, 255, 255));
  }
  Sprite* sprite = Sprite::Create(texture, Rect(0, 0, 64, 32), Vector2(0.5f, 0.5f), 50.0f);
  Canvas* canvas = MakeCanvas("Canvas");
  Image* icon = MakeBox("Icon", canvas->transform(), 10, 10, 5, 5);
  icon->SetSprite(sprite);
  icon->SetNativeSize();  // 64 x 32 pixels at 50 per unit, on a canvas of 100 reference pixels per unit
  EXPECT_FLOAT_EQ(icon->rectTransform()->rect().width, 128);
  EXPECT_FLOAT_EQ(icon->rectTransform()->rect().height, 64);
  const FrameImage image = Frame();
  const Color32 left = image.GetPixel(30, 40), right = image.GetPixel(120, 40);
  EXPECT_EQ(left.r, 255);
  EXPECT_EQ(left.b, 0);
  EXPECT_EQ(right.b, 255);
  EXPECT_EQ(right.r, 0);
  RenderAssets::Clear();
}

}  // namespace
}  // namespace Engine::UI::Testing
