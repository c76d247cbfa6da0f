// The canvas fitter: reference resolution and match by screen size, the scaler it needs, and orientation commands.
#include <gtest/gtest.h>

#include "framework/ui/canvas/canvas_resizer.h"
#include "platform/device/screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/ui/canvas.h"

namespace {

using Zelvane::UI::CanvasResizer;

// Each test builds its own canvas through MakeResizer, and the static Screen settings supply the
// size under test. A resize happens either when the component starts, on the first driver step, or
// through a direct Resize call. Tests that set the scaler by hand never step the driver, so the
// start-up resize cannot overwrite their values.
class CanvasResizerTest : public ::testing::Test {
 protected:
  // The screen size is static and would carry over into the next test, so it is reset here.
  ~CanvasResizerTest() override { Engine::Screen::ResetSettings(); }
  CanvasResizer* MakeResizer() { return Engine::GameObject::Create("Canvas")->AddComponent<CanvasResizer>(); }
  Engine::HeadlessDriver driver;
};

TEST_F(CanvasResizerTest, ReferenceAndMatchFollowTheScreenAspect) {
  struct Row {
    int width, height;
    float refWidth, refHeight, match;
  };
  // The first two values are the screen and the rest the expected scaler state. For 2160x1200 the
  // aspect is 1.8, so the width is 1536 * 1.8 = 2764.8. For 2000x1080 it is 1.85, which would give
  // about 2844, so the width stops at 2768.
  const Row rows[] = {
      {2272, 1536, 2272, 1536, 0},    // the standard aspect
      {1920, 1080, 2272, 1536, 0},    // wider, within the minimum
      {2400, 1080, 2768, 1536, 0},    // much wider: capped at the maximum
      {2000, 1080, 2768, 1536, 0},
      {2160, 1200, 2764.8F, 1536, 1},  // wider, below the maximum width
      {1536, 2048, 2768, 1536, 1},    // portrait, narrower than the standard
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    // The size has to be set before the step below, because the new resizer reads it when it
    // starts. For the same reason each row gets a fresh resizer.
    Engine::Screen::SetResolution(row.width, row.height);
    CanvasResizer* resizer = MakeResizer();
    driver.Step(1, 1.0 / 60.0);  // the fitter resizes when it starts
    const Engine::UI::CanvasScaler* scaler = resizer->CanvasScaler();
    EXPECT_NEAR(scaler->referenceResolution().x, row.refWidth, 0.05F);
    EXPECT_NEAR(scaler->referenceResolution().y, row.refHeight, 0.05F);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), row.match);
  }
}

TEST_F(CanvasResizerTest, UsesTheScalerBesideItOrAddsOne) {
  Engine::GameObject* withScaler = Engine::GameObject::Create("WithScaler");
  auto* own = withScaler->AddComponent<Engine::UI::CanvasScaler>();
  EXPECT_EQ(withScaler->AddComponent<CanvasResizer>()->CanvasScaler(), own);
  CanvasResizer* alone = MakeResizer();
  // MakeResizer adds no scaler itself, so one found here was added by the resizer.
  EXPECT_NE(alone->gameObject()->GetComponent<Engine::UI::CanvasScaler>(), nullptr);
}

TEST_F(CanvasResizerTest, AScreenWithoutAreaLeavesTheScalerAlone) {
  CanvasResizer* resizer = MakeResizer();
  resizer->CanvasScaler()->SetReferenceResolution({800, 600});
  // A match of 0.5 differs from the 0 and 1 that the fitter gives in the other tests, so a write
  // would show.
  resizer->CanvasScaler()->SetMatchWidthOrHeight(0.5F);
  Engine::Screen::SetResolution(0, 1080);
  resizer->Resize();
  EXPECT_FLOAT_EQ(resizer->CanvasScaler()->referenceResolution().x, 800.0F);
  EXPECT_FLOAT_EQ(resizer->CanvasScaler()->referenceResolution().y, 600.0F);
  EXPECT_FLOAT_EQ(resizer->CanvasScaler()->matchWidthOrHeight(), 0.5F);
}

TEST_F(CanvasResizerTest, MatchFromTheScalersCurrentReference) {
  CanvasResizer* resizer = MakeResizer();
  resizer->CanvasScaler()->SetReferenceResolution({2272, 1536});
  Engine::Screen::SetResolution(2400, 1080);  // wider than the reference
  EXPECT_FLOAT_EQ(resizer->CalculateMatchWidthOrHeight(), 0.0F);
  Engine::Screen::SetResolution(1536, 2048);
  EXPECT_FLOAT_EQ(resizer->CalculateMatchWidthOrHeight(), 1.0F);
  // Resize gives match 0 at this same size in the table test, while the direct calculation gives
  // 1. The two are not interchangeable when the aspects are equal.
  Engine::Screen::SetResolution(2272, 1536);  // same aspect: not below, so height
  EXPECT_FLOAT_EQ(resizer->CalculateMatchWidthOrHeight(), 1.0F);
}

TEST_F(CanvasResizerTest, OrientationCommandsSwapOnlyWhenNeeded) {
  CanvasResizer* resizer = MakeResizer();
  EXPECT_EQ(resizer->StandardResolution().x, 2272.0F);
  // A square has no orientation, so its width reads 1000 whether or not it is swapped.
  resizer->minimumResolution = {1000, 1000};
  resizer->ToPortrait();
  EXPECT_EQ(resizer->StandardResolution().x, 1536.0F);
  EXPECT_EQ(resizer->StandardResolution().y, 2272.0F);
  EXPECT_EQ(resizer->MaximumResolution().x, 1536.0F);
  EXPECT_EQ(resizer->MinimumResolution().x, 1000.0F);
  // A swap without an orientation check would bring the width back to 2272 here.
  resizer->ToPortrait();  // already portrait
  EXPECT_EQ(resizer->StandardResolution().x, 1536.0F);
  resizer->ToLandscape();
  EXPECT_EQ(resizer->StandardResolution().x, 2272.0F);
  EXPECT_EQ(resizer->MaximumResolution().x, 2768.0F);
}

}  // namespace
