// Whole frames drawn off screen: background, sorting order, lines, meshes, the screenshot file and the window.
#include "render_fixture.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/window_presenter.h"
#include "platform/window/window.h"

namespace RenderTest {
namespace {

using Engine::Color;
using Engine::Color32;

class FrameTest : public RenderFixture {
protected:
  // A 100 x 100 view of x, y in [-5, 5] (10 pixels per unit) with a dark grey background, a red square at
  // the origin drawn over a blue one to its upper right (by sorting order, though created first), and a
  // green horizontal line at y = -3.
  void BuildScene() {
    Engine::Screen::SetResolution(100, 100);
    Engine::Camera* camera = MakeCamera(5.0f);
    camera->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1.0f));
    MakeSprite(SolidSprite(Color::red(), 2.0f), {0, 0, 0}, 5);
    MakeSprite(SolidSprite(Color::blue(), 2.0f), {1, 1, 0}, 1);
    auto* line = Engine::GameObject::Create("Line")->AddComponent<Engine::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-4, -3, 0});
    line->SetPosition(1, {4, -3, 0});
    line->SetStartWidth(0.4f);
    line->SetEndWidth(0.4f);
    line->SetStartColor(Color::green());
    line->SetEndColor(Color::green());
  }
};

TEST_F(FrameTest, SmallSceneHasExpectedColoursAtKnownPixels) {
  BuildScene();
  const Engine::FrameImage frame = Engine::RenderPipeline::RenderToTarget(100, 100);
  EXPECT_EQ(Hex(frame.GetPixel(2, 97)), "333333ff");   // background (top left)
  EXPECT_EQ(Hex(frame.GetPixel(50, 50)), "ff0000ff");  // red square's centre
  EXPECT_EQ(Hex(frame.GetPixel(55, 55)), "ff0000ff");  // overlap: red has the higher order
  EXPECT_EQ(Hex(frame.GetPixel(65, 65)), "0000ffff");  // blue only
  EXPECT_EQ(Hex(frame.GetPixel(50, 20)), "00ff00ff");  // line at y = -3 -> pixel row 20
  EXPECT_EQ(Hex(frame.GetPixel(50, 23)), "333333ff");  // 0.4 units wide: 2 pixels each side
  EXPECT_EQ(Hex(frame.GetPixel(92, 20)), "333333ff");  // past the line's end

  // Equal orders fall back to distance: the nearer sprite draws last.
  for (auto* renderer : Engine::Object::FindObjectsOfType<Engine::SpriteRenderer>()) renderer->SetSortingOrder(0);
  Engine::Object::FindObjectsOfType<Engine::SpriteRenderer>()[1]->transform()->SetPosition({1, 1, -1});
  EXPECT_EQ(Hex(Engine::RenderPipeline::RenderToTarget(100, 100).GetPixel(55, 55)), "0000ffff");
}

TEST_F(FrameTest, SortingLayersComeBeforeOrders) {
  BuildScene();
  Engine::SortingLayer::SetLayers({"Background", "Default", "Front"});
  auto sprites = Engine::Object::FindObjectsOfType<Engine::SpriteRenderer>();
  sprites[1]->SetSortingLayerName("Front");  // blue, order 1, now above red's order 5
  EXPECT_EQ(Hex(Engine::RenderPipeline::RenderToTarget(100, 100).GetPixel(55, 55)), "0000ffff");
}

TEST_F(FrameTest, TranslucentQuadBlendsEachPixelOnce) {
  Engine::Screen::SetResolution(100, 100);
  MakeCamera(5.0f);
  Engine::SpriteRenderer* glass = MakeSprite(SolidSprite(Color::white(), 4.0f), {0, 0, 0});
  glass->SetColor(Color(1, 1, 1, 0.5f));
  // The quad's two triangles share a diagonal; no pixel along it may be blended twice.
  const auto frame = Engine::RenderPipeline::RenderToTarget(100, 100);
  for (int i = 35; i < 65; ++i) {
    for (int j = 35; j < 65; ++j) {
      if ((i - 50) * (i - 50) + (j - 50) * (j - 50) > 15 * 15) continue;  // well inside the rotated square
      // Half white over black once is 128 (give or take rounding); twice would be 191.
      ASSERT_NEAR(frame.GetPixel(i, j).r, 128, 1) << i << "," << j;
    }
  }
}

TEST_F(FrameTest, ScreenshotFileHoldsTheFrame) {
  BuildScene();
  const auto path = std::filesystem::temp_directory_path() / "zelvane_render_screenshot.png";
  std::filesystem::remove(path);
  Engine::ScreenCapture::CaptureScreenshot(path.string());
  ASSERT_TRUE(std::filesystem::exists(path));
  auto image = Engine::Texture2D::LoadFile(path.string());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 100);
  EXPECT_EQ(Hex(image->GetPixel32(55, 55)), "ff0000ff");
  EXPECT_EQ(Hex(image->GetPixel32(65, 65)), "0000ffff");
  EXPECT_EQ(Hex(image->GetPixel32(50, 20)), "00ff00ff");  // rows keep y up after the round trip
  std::filesystem::remove(path);

  EXPECT_FALSE(Engine::ScreenCapture::SavePng(Engine::ScreenCapture::CaptureScreenshotAsImage(),
                                              "/nonexistent-folder/shot.png"));
}

TEST_F(FrameTest, MeshRendererDrawsItsShapeInTheMaterialColour) {
  Engine::Screen::SetResolution(100, 100);
  MakeCamera(5.0f);
  auto* go = Engine::GameObject::Create("Ball");
  go->transform()->SetLocalScale({4, 4, 4});
  go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Find("Sphere"));
  auto* renderer = go->AddComponent<Engine::MeshRenderer>();
  renderer->material()->SetColor(Color::yellow());
  const auto frame = Engine::RenderPipeline::RenderToTarget(100, 100);
  EXPECT_EQ(frame.GetPixel(50, 50), Color32(Color::yellow()));
  EXPECT_EQ(frame.GetPixel(50, 68), Color32(Color::yellow()));  // radius 2 units = 20 pixels
  EXPECT_EQ(Hex(frame.GetPixel(66, 66)), "000000ff");            // outside the circle, inside its box
}

TEST_F(FrameTest, CameraViewportAndCullingMask) {
  BuildScene();
  Engine::Camera* camera = Engine::Camera::main();
  camera->SetRect(Engine::Rect(0.5f, 0.0f, 0.5f, 1.0f));  // right half only; aspect 0.5
  auto frame = Engine::RenderPipeline::RenderToTarget(100, 100);
  EXPECT_EQ(Hex(frame.GetPixel(10, 50)), "000000ff");  // left half: nothing draws there
  EXPECT_EQ(Hex(frame.GetPixel(75, 50)), "ff0000ff");  // the origin is the viewport's centre
  camera->SetCullingMask(0);
  frame = Engine::RenderPipeline::RenderToTarget(100, 100);
  EXPECT_EQ(Hex(frame.GetPixel(75, 50)), "333333ff");
}

TEST_F(FrameTest, WindowShowsTheFrameWithTheOffscreenDriver) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  BuildScene();
  std::unique_ptr<Engine::Window> window;
  try {
    window = std::make_unique<Engine::Window>(Engine::WindowOptions{"render test", 100, 100, false});
  } catch (const std::exception& error) {
    GTEST_SKIP() << "no offscreen window: " << error.what();
  }
  Engine::FrameLoop::SetRenderEnabled(true);
  {
    Engine::WindowPresenter presenter(*window);
    window->RunOneFrame();
    EXPECT_FALSE(presenter.frame().commands().empty());
    // While the window draws, frames are read back through its renderer.
    ASSERT_NE(presenter.device(), nullptr);
    EXPECT_EQ(Engine::RenderDevice::Current(), presenter.device());
    const auto frame = Engine::RenderPipeline::RenderToTarget(window->pixelWidth(), window->pixelHeight());
    ASSERT_EQ(frame.width(), window->pixelWidth());
    EXPECT_EQ(Hex(frame.GetPixel(frame.width() / 2 + 5, frame.height() / 2 + 5)), "ff0000ff");
  }
  window.reset();
}

}  // namespace
}  // namespace RenderTest
