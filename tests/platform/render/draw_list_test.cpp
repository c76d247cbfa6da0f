// The draw list and the render device: triangles sharing a state become one command, a change of texture, clip
// or blend starts the next; what the device draws keeps placement, order, tint, clipping and alpha (within a
// rounding step, so any SDL renderer passes), and textures are uploaded once and again only after a change.
#include "render_fixture.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace RenderTest {
namespace {

using Engine::Color;
using Engine::Color32;
using Engine::DrawList;
using Engine::Rect;

// Each colour channel within two steps of the expected one.
::testing::AssertionResult Near(Color32 got, Color32 want) {
  const auto off = [](int a, int b) { return std::abs(a - b) > 2; };
  if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
    return ::testing::AssertionFailure() << Hex(got) << " instead of " << Hex(want);
  }
  return ::testing::AssertionSuccess();
}

class DrawListTest : public RenderFixture {
protected:
  DrawListTest() : device_(Engine::RenderDevice::CreateOffscreen(Engine::RenderDevice::DefaultOffscreenKind())) {}

  Engine::FrameImage Draw(const DrawList& list) {
    Engine::FrameImage image;
    EXPECT_TRUE(device_->DrawToImage(list, image));
    return image;
  }

  static Engine::Texture2D* Solid(Color color, int size = 4) {
    auto* texture = Engine::Texture2D::Create(size, size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) texture->SetPixel(x, y, color);
    }
    return texture;
  }

  std::unique_ptr<Engine::RenderDevice> device_;
};

TEST_F(DrawListTest, RunsOfOneStateBecomeOneCommand) {
  Engine::Texture2D* a = Solid(Color::red());
  Engine::Texture2D* b = Solid(Color::blue());
  DrawList list(100, 100);
  list.Clear(Color::black());                                  // 1: replace, untextured
  list.FillRect(Rect(0, 0, 10, 10), Color::green());            // 2: blended, untextured
  list.FillCircle({50, 50}, 5, Color::green());                 //    same state
  list.DrawTexture(Rect(10, 10, 4, 4), *a, Rect(0, 0, 4, 4));  // 3: texture a
  list.DrawTexture(Rect(20, 10, 4, 4), *a, Rect(0, 0, 4, 4));  //    same
  list.DrawTexture(Rect(30, 10, 4, 4), *b, Rect(0, 0, 4, 4));  // 4: texture b
  list.SetClip(Rect(0, 0, 50, 50));
  list.DrawTexture(Rect(40, 10, 4, 4), *b, Rect(0, 0, 4, 4));  // 5: clipped
  list.ResetClip();
  list.DrawTexture(Rect(60, 10, 4, 4), *b, Rect(0, 0, 4, 4));  // 6: unclipped again
  const auto& commands = list.commands();
  ASSERT_EQ(commands.size(), 6u);
  EXPECT_EQ(commands[0].blend, Engine::BlendMode::Replace);
  EXPECT_EQ(commands[1].blend, Engine::BlendMode::Alpha);
  EXPECT_EQ(commands[1].indexCount, 6 + 24 * 3);
  EXPECT_EQ(commands[2].texture, a);
  EXPECT_EQ(commands[2].indexCount, 12);
  EXPECT_EQ(commands[3].texture, b);
  // Clip rectangles are in SDL's rows (y down): the bottom-left 50 x 50 starts at row 50.
  EXPECT_EQ(commands[4].clip.y, 50);
  EXPECT_EQ(commands[4].clip.h, 50);
  EXPECT_EQ(commands[5].clip.h, 100);
  // Commands cover both buffers in order, each index inside its own command's vertices.
  int nextVertex = 0, nextIndex = 0;
  for (const auto& command : commands) {
    EXPECT_EQ(command.firstVertex, nextVertex);
    EXPECT_EQ(command.firstIndex, nextIndex);
    for (int i = 0; i < command.indexCount; ++i) {
      const int index = list.indices()[static_cast<std::size_t>(command.firstIndex + i)];
      ASSERT_TRUE(index >= 0 && index < command.vertexCount) << index;
    }
    nextVertex += command.vertexCount;
    nextIndex += command.indexCount;
  }
  EXPECT_EQ(nextVertex, static_cast<int>(list.vertices().size()));
  EXPECT_EQ(nextIndex, static_cast<int>(list.indices().size()));
  // Texture coordinates stay inside the texture, as SDL's renderers require.
  for (const SDL_Vertex& v : list.vertices()) {
    ASSERT_TRUE(v.tex_coord.x >= 0.0f && v.tex_coord.x <= 1.0f && v.tex_coord.y >= 0.0f && v.tex_coord.y <= 1.0f);
  }

  // A new frame starts empty, with no clip left over.
  list.SetClip(Rect(0, 0, 10, 10));
  list.Reset(100, 100);
  EXPECT_TRUE(list.commands().empty());
  list.FillRect(Rect(0, 0, 10, 10), Color::green());
  EXPECT_EQ(list.commands()[0].clip.h, 100);
}

TEST_F(DrawListTest, BrokenGeometryIsLeftOut) {
  DrawList list(10, 10);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Engine::RenderVertex bad[3] = {{{nan, 0}, Color::white(), {}}, {{1, 0}, Color::white(), {}},
                                       {{0, 1}, Color::white(), {}}};
  list.DrawTriangles(bad);
  const int outOfRange[3] = {0, 1, 7};
  list.DrawIndexed(bad, outOfRange);
  list.SetClip(Rect(5, 5, 0, 0));  // an empty clip shows nothing
  list.FillRect(Rect(0, 0, 10, 10), Color::white());
  EXPECT_TRUE(list.commands().empty());
  EXPECT_TRUE(list.vertices().empty());
}

TEST_F(DrawListTest, DeviceKeepsPlacementOrderTintClippingAndAlpha) {
  ASSERT_NE(device_, nullptr);
  Engine::Texture2D* white = Solid(Color::white());
  DrawList list(100, 80);
  list.Clear(Color(0.2f, 0.2f, 0.2f, 1.0f));
  list.FillRect(Rect(10, 10, 30, 20), Color::red());                                      // bottom left
  list.FillRect(Rect(30, 20, 30, 20), Color::blue());                                     // drawn later: on top
  list.DrawTexture(Rect(70, 50, 20, 20), *white, Rect(0, 0, 4, 4), Color(0, 1, 0, 1));    // tinted green
  list.FillRect(Rect(70, 10, 20, 20), Color(1, 1, 1, 0.5f));                              // half white
  list.SetClip(Rect(0, 60, 20, 20));
  list.FillRect(Rect(0, 40, 40, 40), Color(1, 1, 0, 1));  // only its clipped corner shows
  list.ResetClip();
  const Engine::FrameImage image = Draw(list);
  ASSERT_EQ(image.width(), 100);
  ASSERT_EQ(image.height(), 80);
  EXPECT_TRUE(Near(image.GetPixel(15, 15), Color32(255, 0, 0, 255)));    // y up: row 15 from the bottom
  EXPECT_TRUE(Near(image.GetPixel(35, 25), Color32(0, 0, 255, 255)));    // overlap: the later one
  EXPECT_TRUE(Near(image.GetPixel(50, 35), Color32(0, 0, 255, 255)));
  EXPECT_TRUE(Near(image.GetPixel(5, 5), Color32(51, 51, 51, 255)));     // the cleared background
  EXPECT_TRUE(Near(image.GetPixel(80, 60), Color32(0, 255, 0, 255)));    // the texture times its tint
  EXPECT_TRUE(Near(image.GetPixel(80, 20), Color32(153, 153, 153, 255)));  // 0.5 white over 0.2 grey
  EXPECT_TRUE(Near(image.GetPixel(10, 70), Color32(255, 255, 0, 255)));  // inside the clip
  EXPECT_TRUE(Near(image.GetPixel(30, 50), Color32(51, 51, 51, 255)));   // the clipped-away part
  // Edges land on the pixel: a rectangle from x 10 to 40 covers pixels 10 to 39.
  EXPECT_TRUE(Near(image.GetPixel(10, 12), Color32(255, 0, 0, 255)));
  EXPECT_TRUE(Near(image.GetPixel(9, 12), Color32(51, 51, 51, 255)));
  EXPECT_TRUE(Near(image.GetPixel(29, 12), Color32(255, 0, 0, 255)));
}

TEST_F(DrawListTest, TexturesUploadOnceAndAgainWhenTheirPixelsChange) {
  ASSERT_NE(device_, nullptr);
  Engine::Texture2D* texture = Solid(Color::red());
  SDL_Texture* uploaded = device_->TextureOf(*texture);
  ASSERT_NE(uploaded, nullptr);
  EXPECT_EQ(device_->TextureOf(*texture), uploaded);  // unchanged: the same copy, not uploaded again
  DrawList list(20, 20);
  list.DrawTexture(Rect(0, 0, 20, 20), *texture, Rect(0, 0, 4, 4));
  EXPECT_TRUE(Near(Draw(list).GetPixel(10, 10), Color32(255, 0, 0, 255)));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, Color::blue());
  }
  EXPECT_TRUE(Near(Draw(list).GetPixel(10, 10), Color32(0, 0, 255, 255)));

  // A texture drawn on a second device is uploaded there; the first device's copy is let go.
  auto other = Engine::RenderDevice::CreateOffscreen(Engine::RenderDevice::Kind::Software);
  ASSERT_NE(other, nullptr);
  Engine::FrameImage image;
  ASSERT_TRUE(other->DrawToImage(list, image));
  EXPECT_TRUE(Near(image.GetPixel(10, 10), Color32(0, 0, 255, 255)));
  // The device going first leaves the texture safe to free and to draw again.
  other.reset();
  EXPECT_TRUE(Near(Draw(list).GetPixel(10, 10), Color32(0, 0, 255, 255)));
}

TEST_F(DrawListTest, ATextureStretchedOverATallScreenDrawsWholeInSoftware) {
  // SDL's software renderer goes wrong on textured triangles this large unless the device cuts them up.
  auto software = Engine::RenderDevice::CreateOffscreen(Engine::RenderDevice::Kind::Software);
  ASSERT_NE(software, nullptr);
  Engine::Texture2D* texture = Solid(Color::blue(), 270);
  texture->SetPixel(0, 0, Color::red());  // bottom-left texel
  DrawList list(1080, 2340);
  list.Clear(Color::black());
  list.DrawTexture(Rect(0, 0, 1080, 2340), *texture, Rect(0, 0, 270, 270));
  Engine::FrameImage image;
  ASSERT_TRUE(software->DrawToImage(list, image));
  EXPECT_TRUE(Near(image.GetPixel(1, 1), Color32(255, 0, 0, 255)));
  for (const auto& [x, y] : {std::pair{540, 1170}, std::pair{1078, 2338}, std::pair{1078, 10}, std::pair{10, 2338}}) {
    EXPECT_TRUE(Near(image.GetPixel(x, y), Color32(0, 0, 255, 255))) << x << "," << y;
  }
}

TEST_F(DrawListTest, OpaquePixelsAreWrittenAsTheyStandAndEverythingElseBlends) {
  ASSERT_NE(device_, nullptr);
  const Color grey(0.2f, 0.2f, 0.2f, 1.0f);  // 51
  const Color brick(0.8f, 0.4f, 0.2f, 1.0f);  // 204, 102, 51
  struct Case {
    const char* what;
    bool transparentTexel;  // the texture's bottom-left texel has alpha 0
    bool paintedBack;       // ... and is then painted opaque again
    float tintAlpha;
    bool textured;
    bool translucentNeighbour;  // a second draw of the same texture, tinted 0.5, joins the command
    bool opaque;
    Color32 centre;      // pixel (10, 10)
    Color32 bottomLeft;  // pixel (5, 5), on the bottom-left texel
  };
  const Color32 mixed(128, 77, 51, 255);  // brick at half alpha over grey
  const Case cases[] = {
      {"opaque texture, opaque tint", false, false, 1.0f, true, false, true, Color32(204, 102, 51, 255),
       Color32(204, 102, 51, 255)},
      {"opaque texture, translucent tint", false, false, 0.5f, true, false, false, mixed, mixed},
      {"a transparent texel", true, false, 1.0f, true, false, false, Color32(204, 102, 51, 255),
       Color32(51, 51, 51, 255)},
      {"a transparent texel painted opaque again", true, true, 1.0f, true, false, true, Color32(204, 102, 51, 255),
       Color32(204, 102, 51, 255)},
      {"an opaque draw sharing its command with a translucent one", false, false, 1.0f, true, true, false,
       Color32(204, 102, 51, 255), Color32(204, 102, 51, 255)},
      {"opaque fill", false, false, 1.0f, false, false, true, Color32(204, 102, 51, 255), Color32(204, 102, 51, 255)},
      {"translucent fill", false, false, 0.5f, false, false, false, mixed, mixed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Texture2D* texture = Solid(brick);
    if (c.transparentTexel) texture->SetPixel(0, 0, Color(0.8f, 0.4f, 0.2f, 0.0f));
    if (c.paintedBack) texture->SetPixel(0, 0, brick);
    DrawList list(20, 20);
    list.Clear(grey);
    const Color tint(1, 1, 1, c.tintAlpha);
    if (c.textured) list.DrawTexture(Rect(4, 4, 8, 8), *texture, Rect(0, 0, 4, 4), tint);  // 2 x 2 pixels a texel
    else list.FillRect(Rect(4, 4, 8, 8), Color(brick.r, brick.g, brick.b, c.tintAlpha));
    if (c.translucentNeighbour) list.DrawTexture(Rect(14, 14, 4, 4), *texture, Rect(0, 0, 4, 4), Color(1, 1, 1, 0.5f));
    ASSERT_EQ(list.commands().size(), 2u);  // the clear, then the drawing
    const Engine::DrawCommand& drawn = list.commands()[1];
    EXPECT_EQ(drawn.opaque, c.opaque);
    EXPECT_EQ(Engine::RenderDevice::BlendOf(drawn), c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const Engine::FrameImage image = Draw(list);
    EXPECT_TRUE(Near(image.GetPixel(10, 10), c.centre));
    EXPECT_TRUE(Near(image.GetPixel(5, 5), c.bottomLeft));
    if (c.translucentNeighbour) {
      EXPECT_TRUE(Near(image.GetPixel(16, 16), mixed));
    }
    EXPECT_TRUE(Near(image.GetPixel(2, 2), Color32(51, 51, 51, 255)));  // outside: the clear
  }
}

TEST_F(DrawListTest, WhatAnOpaqueFullScreenDrawCoversIsNotDrawn) {
  ASSERT_NE(device_, nullptr);
  constexpr float W = 40, H = 30;
  Engine::Texture2D* sky = Solid(Color::blue());
  Engine::Texture2D* holed = Solid(Color::blue());
  holed->SetPixel(2, 2, Color(0, 0, 1, 0));
  const Engine::RenderVertex a{{0, 0}, Color::blue(), {}}, b{{W, 0}, Color::blue(), {}}, c{{W, H}, Color::blue(), {}},
      d{{0, H}, Color::blue(), {}};
  struct Case {
    const char* what;
    std::function<void(DrawList&)> cover;
    bool covers;
  };
  const Case cases[] = {
      {"an opaque texture over the whole target", [&](DrawList& l) { l.DrawTexture(Rect(0, 0, W, H), *sky, Rect(0, 0, 4, 4)); }, true},
      {"an opaque texture reaching past every edge",
       [&](DrawList& l) { l.DrawTexture(Rect(-5, -5, W + 10, H + 10), *sky, Rect(0, 0, 4, 4)); }, true},
      {"a clear of the whole target, even translucent", [&](DrawList& l) { l.Clear(Color(0, 0, 1, 0.5f)); }, true},
      {"an opaque fill split along the other diagonal",
       [&](DrawList& l) { l.DrawTriangles(std::vector<Engine::RenderVertex>{a, b, d, b, c, d}, sky); }, true},
      {"a translucent tint", [&](DrawList& l) { l.DrawTexture(Rect(0, 0, W, H), *sky, Rect(0, 0, 4, 4), Color(1, 1, 1, 0.9f)); },
       false},
      {"a texture with a transparent texel",
       [&](DrawList& l) { l.DrawTexture(Rect(0, 0, W, H), *holed, Rect(0, 0, 4, 4)); }, false},
      {"one pixel short of the right edge",
       [&](DrawList& l) { l.DrawTexture(Rect(0, 0, W - 1, H), *sky, Rect(0, 0, 4, 4)); }, false},
      {"a clip inside the target",
       [&](DrawList& l) {
         l.SetClip(Rect(0, 0, W, H - 1));
         l.DrawTexture(Rect(0, 0, W, H), *sky, Rect(0, 0, 4, 4));
         l.ResetClip();
       },
       false},
      // Both triangles hold the corner (W, H): they overlap, leaving a gap at the bottom edge.
      {"two triangles over the corners that overlap",
       [&](DrawList& l) { l.DrawTriangles(std::vector<Engine::RenderVertex>{a, c, d, b, c, d}, sky); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DrawList list(static_cast<int>(W), static_cast<int>(H));
    list.FillRect(Rect(2, 2, 6, 6), Color::red());                                          // 0
    list.DrawTexture(Rect(10, 2, 6, 6), *Solid(Color::white()), Rect(0, 0, 4, 4));         // 1
    k.cover(list);                                                                          // 2
    list.FillRect(Rect(20, 20, 6, 6), Color::green());                                      // 3
    ASSERT_EQ(list.commands().size(), 4u);
    EXPECT_EQ(list.FirstShownCommand(), k.covers ? 2u : 0u);
    // Drawn from the first command that can show, the picture is the whole list's.
    const Engine::FrameImage image = Draw(list);
    EXPECT_TRUE(Near(image.GetPixel(22, 22), Color32(0, 255, 0, 255)));
    if (k.covers) {
      const Color32 under = image.GetPixel(4, 4);
      EXPECT_EQ(under.r, 0);
      EXPECT_NEAR(under.b, 255, 2);
    }
  }
  EXPECT_EQ(DrawList(10, 10).FirstShownCommand(), 0u);
}

}  // namespace
}  // namespace RenderTest
