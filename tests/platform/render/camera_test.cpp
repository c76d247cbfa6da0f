// Camera conversions (screen pixels, origin bottom-left, y up), main-camera lookup and the visibility query.
#include "render_fixture.h"

namespace RenderTest {
namespace {

using Engine::Vector3;

// Checks the camera's conversions between screen, viewport and world, the choice of main camera,
// and whether a renderer counts as visible. The tests set the screen resolution first where the
// result depends on it, because a camera without its own aspect takes it from the screen. The
// visibility tests build on one another within a test: each step changes the position, layer, mask
// or active state left by the step before, so their order matters.
class CameraTest : public RenderFixture {};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
  // The size is half the view's height in world units, and the half width is size times aspect. At
  // 1080x1920 and size 5 that is 5 * 0.5625 = 2.8125, so pixel (0, 0) maps to (-2.8125, -5). In
  // the fourth case the half width is 4.5: pixel 270 is a quarter across, giving -2.25, and 1440
  // is three quarters up, giving +4, both added to the camera's position.
  struct Case {
    int screenW, screenH;
    float size, camX, camY;
    Vector3 screen;  // z = distance in front of the camera
    Vector3 world;   // expected world point
  };
  // Camera at z = -10: a screen point 10 in front lies on the z = 0 plane.
  const Case cases[] = {
      {1080, 1920, 5.0f, 0.0f, 0.0f, {540, 960, 10}, {0, 0, 0}},
      {1080, 1920, 5.0f, 0.0f, 0.0f, {0, 0, 10}, {-2.8125f, -5, 0}},
      {1080, 1920, 5.0f, 0.0f, 0.0f, {1080, 1920, 10}, {2.8125f, 5, 0}},
      {1080, 1920, 8.0f, 3.0f, -2.0f, {270, 1440, 10}, {3 - 2.25f, -2 + 4, 0}},
      {800, 400, 2.0f, 0.0f, 0.0f, {600, 100, 12}, {2, -1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenW << "x" << c.screenH << " size " << c.size << " screen "
                                    << c.screen.x << "," << c.screen.y);
    Engine::Screen::SetResolution(c.screenW, c.screenH);
    Engine::Camera* camera = MakeCamera(c.size, c.camX, c.camY);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    // This tolerance is in pixels, not world units.
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.01f);
    const Vector3 viewport = camera->ScreenToViewportPoint(c.screen);
    ExpectNear(camera->ViewportToWorldPoint(viewport), c.world);
    // An orthographic camera's rays are all parallel to its view direction, so only the origin's x
    // and y depend on the pixel.
    const Engine::Ray ray = camera->ScreenPointToRay(c.screen);
    ExpectNear(ray.direction(), {0, 0, 1});
    EXPECT_NEAR(ray.origin().x, c.world.x, 1e-3f);
    EXPECT_NEAR(ray.origin().y, c.world.y, 1e-3f);
    Engine::Object::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
  Engine::Screen::SetResolution(1080, 1920);
  Engine::Camera* camera = MakeCamera(5.0f);
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5625f);
  camera->SetAspect(2.0f);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  // With aspect 2 and size 5 the half width is 10, so the top right corner of the viewport is (10,
  // 5).
  ExpectNear(camera->ViewportToWorldPoint({1, 1, 10}), {10, 5, 0});
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5625f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(Engine::Camera::main(), nullptr);
  Engine::Camera* other = MakeCamera(5.0f, 0, 0, "Other");
  // Without the tag this camera can be found only as a fallback, which is what the next check
  // needs.
  other->gameObject()->SetTag("Untagged");
  EXPECT_EQ(Engine::Camera::main(), other);  // the only camera
  Engine::Camera* main = MakeCamera(5.0f);
  main->SetDepth(3.0f);
  EXPECT_EQ(Engine::Camera::main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Engine::Camera::main(), other);
  // The tagged camera is still disabled, so no candidate remains. No frame is stepped, so a
  // destroyed camera must stop counting at once.
  Engine::Object::Destroy(other->gameObject());
  EXPECT_EQ(Engine::Camera::main(), nullptr);
}

TEST_F(CameraTest, RendererIsVisibleWhenItsBoundsMeetSomeCamerasView) {
  Engine::Screen::SetResolution(100, 100);
  Engine::Camera* camera = MakeCamera(5.0f);  // sees x, y in [-5, 5]
  Engine::SpriteRenderer* renderer = MakeSprite(SolidSprite(Engine::Color::red()), {0, 0, 0});
  EXPECT_TRUE(renderer->isVisible());

  renderer->transform()->SetPosition({5.4f, 0, 0});  // one unit wide: its left edge at 4.9 is still in view
  EXPECT_TRUE(renderer->isVisible());
  // The left edge is now at 5.1, just past the view's edge at 5.
  renderer->transform()->SetPosition({5.6f, 0, 0});
  EXPECT_FALSE(renderer->isVisible());

  Engine::Camera* second = MakeCamera(1.0f, 6.0f, 0.0f, "Second");  // a second camera that does see it
  EXPECT_TRUE(renderer->isVisible());
  // Clears only bit 3, so this camera draws every layer but 3. The first camera can't see the
  // sprite here, so the result depends on this one alone.
  second->SetCullingMask(~(1 << 3));
  renderer->gameObject()->SetLayer(3);  // ... but not its layer
  EXPECT_FALSE(renderer->isVisible());
  second->SetCullingMask(-1);
  EXPECT_TRUE(renderer->isVisible());

  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->isVisible());
  renderer->SetEnabled(true);
  second->gameObject()->SetActive(false);
  EXPECT_FALSE(renderer->isVisible());

  // The second camera is still inactive, and x = 0 is within the first one's view, so only the
  // depth can hide the sprite.
  renderer->transform()->SetPosition({0, 0, -20});  // behind the camera
  EXPECT_FALSE(renderer->isVisible());
  (void)camera;
}

TEST_F(CameraTest, FrustumPlanesAgreeWithTheViewBox) {
  Engine::Screen::SetResolution(100, 100);
  Engine::Camera* camera = MakeCamera(5.0f);
  const auto planes = Engine::GeometryUtility::CalculateFrustumPlanes(*camera);
  EXPECT_TRUE(Engine::GeometryUtility::TestPlanesAABB(planes, Engine::Bounds({4.9f, 0, 0}, {0.5f, 0.5f, 0.5f})));
  EXPECT_FALSE(Engine::GeometryUtility::TestPlanesAABB(planes, Engine::Bounds({5.5f, 0, 0}, {0.5f, 0.5f, 0.5f})));
  // Centred in x and y, so only the far plane can reject this box.
  EXPECT_FALSE(Engine::GeometryUtility::TestPlanesAABB(planes, Engine::Bounds({0, 0, 2000}, {1, 1, 1})));
}

}  // namespace
}  // namespace RenderTest
