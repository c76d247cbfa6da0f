// The burst effect's life cycle, trails and the FPS overlay.
#include "render_fixture.h"

namespace RenderTest {
namespace {

class EffectsTest : public RenderFixture {};

TEST_F(EffectsTest, BurstPlaysWhenEnabledAndSwitchesItsObjectOffWhenDone) {
  auto* go = Engine::GameObject::Create("Splash");
  go->SetActive(false);
  auto* effect = go->AddComponent<Engine::ParticleSystem>();
  effect->duration = 0.5f;
  effect->startLifetime = 0.25f;
  effect->stopAction = Engine::ParticleSystemStopAction::Disable;
  EXPECT_NE(go->GetComponent<Engine::ParticleSystemRenderer>(), nullptr);
  EXPECT_FALSE(effect->isPlaying());

  go->SetActive(true);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(effect->particleCount(), effect->burstCount);

  driver.Step(16, 1.0 / 64);  // 0.25 s: the sparks are gone, the duration is not over
  EXPECT_TRUE(go->activeSelf());
  EXPECT_TRUE(effect->isPlaying());
  driver.Step(20, 1.0 / 64);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(effect->isPlaying());

  go->SetActive(true);  // activating it again replays it
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(effect->particleCount(), effect->burstCount);
}

TEST_F(EffectsTest, StopActionsNoneAndDestroy) {
  auto* kept = Engine::GameObject::Create("Kept")->AddComponent<Engine::ParticleSystem>();
  auto* gone = Engine::GameObject::Create("Gone")->AddComponent<Engine::ParticleSystem>();
  gone->stopAction = Engine::ParticleSystemStopAction::Destroy;
  Engine::Ref<Engine::GameObject> goneObject(gone->gameObject());
  driver.Step(128, 1.0 / 64);
  EXPECT_FALSE(kept->isPlaying());
  EXPECT_TRUE(kept->gameObject()->activeSelf());
  EXPECT_FALSE(goneObject);

  kept->Play();
  kept->Stop(true);
  EXPECT_FALSE(kept->isPlaying());
  EXPECT_EQ(kept->particleCount(), 0);
}

TEST_F(EffectsTest, SparksAreDrawn) {
  Engine::Screen::SetResolution(100, 100);
  MakeCamera(5.0f);
  auto* effect = Engine::GameObject::Create("Sparks")->AddComponent<Engine::ParticleSystem>();
  effect->startSpeed = 0.0f;  // all sparks stay at the origin
  effect->startSize = 1.0f;
  effect->startColor = effect->startColor2 = Engine::Color::green();
  effect->Play();  // a new burst with these settings
  const auto frame = Engine::RenderPipeline::RenderToTarget(100, 100);
  EXPECT_EQ(frame.GetPixel(50, 50).g, 255);
  EXPECT_EQ(frame.GetPixel(50, 50).r, 0);
}

TEST_F(EffectsTest, TrailKeepsRecentPositionsOnly) {
  auto* go = Engine::GameObject::Create("Comet");
  auto* trail = go->AddComponent<Engine::TrailRenderer>();
  trail->SetTime(0.5f);
  for (int i = 1; i <= 4; ++i) {
    driver.Step(8, 1.0 / 64);  // an eighth of a second
    go->transform()->SetPosition({static_cast<float>(i), 0, 0});
    trail->Sample();
  }
  // Points at t = 0 (x 0) .. 0.5 (x 4); the first is exactly `time` old and stays.
  ASSERT_EQ(trail->positionCount(), 5);
  EXPECT_EQ(trail->GetPosition(4), (Engine::Vector3{4, 0, 0}));
  driver.Step(8, 1.0 / 64);
  EXPECT_EQ(trail->positionCount(), 4);  // x 0 has expired
  EXPECT_EQ(trail->GetPosition(0), (Engine::Vector3{1, 0, 0}));

  trail->SetEmitting(false);
  trail->Clear();
  go->transform()->SetPosition({9, 0, 0});
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectsTest, FpsCounterMeasuresFramesAndDrawsOnlyWhileOn) {
  Engine::Screen::SetResolution(200, 100);
  auto* counter = Engine::GameObject::Create("GameManager")->AddComponent<Engine::FPSCounter>();
  driver.Step(64, 1.0 / 64);
  EXPECT_NEAR(counter->fps(), 64.0f, 0.5f);
  EXPECT_EQ(counter->text(), "FPS 64");

  auto frame = Engine::RenderPipeline::RenderToTarget(200, 100);
  // The panel sits in the top-left corner: its first text row is lit somewhere along the "F".
  const int s = counter->scale;
  const int textTop = 100 - 4 * s - 1;
  EXPECT_EQ(frame.GetPixel(4 * s, textTop), Engine::Color32(255, 255, 255, 255));
  EXPECT_EQ(frame.GetPixel(150, 50), Engine::Color32(0, 0, 0, 255));

  counter->SetEnabled(false);
  frame = Engine::RenderPipeline::RenderToTarget(200, 100);
  EXPECT_EQ(frame.GetPixel(4 * s, textTop), Engine::Color32(0, 0, 0, 255));
}

}  // namespace
}  // namespace RenderTest
