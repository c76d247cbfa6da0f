// The loading scene as shipped: the bar and label over the loading time, and the switch to the gameplay scene
// only once the ad facade, the remote configuration and the bar are all done, or once a service has been waited
// for long enough.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "framework/foundation/runtime/runtime_helper.h"
#include "framework/services/ads/ad_settings.h"
#include "framework/services/ads/advertising.h"
#include "framework/services/ads/applovin_ad_client.h"
#include "framework/services/notifications/notification_registration.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/analytics/firebase_manager.h"
#include "game/services/loading/loading_controller.h"
#include "platform/anim/tween/tween.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/async/async_runtime.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/object.h"
#include "platform/log/log_capture.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/render_registration.h"
#include "platform/sdk/ads/max_sdk.h"
#include "platform/sdk/analytics/analytics.h"
#include "platform/sdk/remote_config/remote_config.h"
#include "platform/ui/ui_registration.h"
#include "support/test_data_dir.h"

namespace fs = std::filesystem;
using Zelvane::Monetization::Advertising;

namespace {

constexpr double kFrame = 1.0 / 64;  // exact in binary, so frame times add up without drift

void ResetServices() {
  Zelvane::RuntimeHelper::ResetStaticState();
  Zelvane::Monetization::ApplovinAdClient::ResetForTests();
  Advertising::ResetForTests();
  AdsManager::ResetForTests();
  FirebaseManager::ResetForTests();
  Sdk::MaxSdkTesting::Reset();
  Sdk::AnalyticsTesting::Reset();
  Sdk::RemoteConfigTesting::Restart();
  Engine::AsyncRuntime::Reset();
  Engine::Resources::ClearCache();
}

// The shipped loading scene with a stand-in gameplay scene, in an assets folder of the test's own.
class LoadingSceneTest : public testing::Test {
protected:
  LoadingSceneTest() {
    Engine::Debug::SetQuiet(true);
    Engine::PlayerPrefs::OpenInMemory();
    ResetServices();
    Sdk::AnalyticsTesting::SetWriteToFile(false);
    // The services report only when a test says so.
    Sdk::AnalyticsTesting::SetDependencyStatus(Sdk::DependencyStatus::UnavailableOther);
    Zelvane::Monetization::RegisterAdSettings();
    Zelvane::Monetization::AdSettings::AdCommonSettings().autoLoadingAd = Zelvane::Monetization::EAutoLoadingAd::None;

    const fs::path scenes = assets.path() / "Scenes";
    fs::create_directories(scenes);
    fs::copy_file(fs::path(ZELVANE_SOURCE_DIR) / "assets" / "Scenes" / "LoadingScene.json", scenes / "LoadingScene.json");
    std::ofstream(scenes / "GamePlayScene.json") << R"({"objects": [{"name": "GameplayMarker"}]})";
    std::ofstream(scenes / "build.json") << R"({"scenes": ["LoadingScene", "GamePlayScene"]})";
    fs::copy(fs::path(ZELVANE_SOURCE_DIR) / "assets" / "Sprites", assets.path() / "Sprites", fs::copy_options::recursive);
    savedRoot = Engine::AssetPaths::Root();
    Engine::AssetPaths::SetRoot(assets.path());
    Engine::SceneManager::Reset();
    Engine::RegisterRenderComponents();
    Engine::UI::RegisterUIComponents();
    RegisterLoadingComponents();
    Zelvane::Notification::RegisterNotificationComponents();
  }
  ~LoadingSceneTest() override {
    ResetServices();
    Engine::AssetPaths::SetRoot(savedRoot);
    Engine::SceneManager::Reset();
  }

  // Opens the loading scene (its objects are created; the controller starts in the first frame).
  LoadingController* Open(float timeLoading = 5.0f) {
    EXPECT_TRUE(Engine::SceneManager::LoadScene("LoadingScene").IsValid());
    auto* controller = Engine::Object::FindObjectOfType<LoadingController>();
    if (controller != nullptr) controller->TimeLoading = timeLoading;
    return controller;
  }

  static bool InGameplay() { return Engine::SceneManager::GetActiveScene().name() == "GamePlayScene"; }
  static void AdsReady() { Advertising::Initialize(); }
  static void RemoteConfigReady() { FirebaseManager::IsInitialized = true; }

  // Steps until the gameplay scene is active; the number of frames it took, or -1 after the limit.
  int FramesUntilGameplay(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      driver.Step(1, kFrame);
      if (InGameplay()) return frame;
    }
    return -1;
  }

  TestDataDir data{"loading_data"};
  TestDataDir assets{"loading_assets"};
  fs::path savedRoot;
  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
};

TEST_F(LoadingSceneTest, TheBarAndLabelRunOverTheLoadingTimeAndTheSwitchFollowsAtOnce) {
  LoadingController* controller = Open();
  ASSERT_NE(controller, nullptr);
  Engine::UI::Image* bar = controller->ProgressBar.Get();
  Engine::UI::Text* label = controller->LoadingText.Get();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(label, nullptr);
  AdsReady();
  RemoteConfigReady();

  driver.Step(1, kFrame);
  EXPECT_LT(bar->fillAmount(), 0.01f);
  EXPECT_EQ(label->text(), "Loading... 0%");
  driver.Step(159, kFrame);  // 2.5 s
  EXPECT_GT(bar->fillAmount(), 0.0f);
  EXPECT_LT(bar->fillAmount(), 1.0f);
  EXPECT_EQ(label->text(), "Loading... " + std::to_string(static_cast<int>(bar->fillAmount() * 100.0f)) + "%");
  EXPECT_FALSE(InGameplay());

  // The bar completes at 5 s; the switch comes in the frame after.
  while (!controller->flagDoneProgress) {
    ASSERT_FALSE(InGameplay());
    driver.Step(1, kFrame);
  }
  EXPECT_EQ(bar->fillAmount(), 1.0f);
  EXPECT_EQ(label->text(), "Loading... 100%");
  EXPECT_FALSE(InGameplay());
  EXPECT_EQ(FramesUntilGameplay(1), 1);
  driver.Step(1, kFrame);
  EXPECT_EQ(Engine::Object::FindObjectOfType<LoadingController>(), nullptr);  // the loading scene is gone
}

// Whichever condition holds last decides the switch: it comes in the frame after that one holds.
TEST_F(LoadingSceneTest, EachConditionHoldsTheSwitchBackUntilItHolds) {
  struct Case {
    const char* name;
    std::function<void()> early;  // made ready at once
    std::function<void()> late;   // made ready at 7 s, after the bar
  };
  const Case cases[] = {
      {"ads last", RemoteConfigReady, AdsReady},
      {"remote configuration last", AdsReady, RemoteConfigReady},
      {"both last", [] {}, [] { AdsReady(); RemoteConfigReady(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh run: the engine first, then the services (whose reset re-installs their hooks in the new world).
    Engine::FrameLoop::ResetAll();
    Engine::SceneManager::Reset();  // the scene manager keeps its poll hook across an engine reset otherwise
    ResetServices();
    Sdk::AnalyticsTesting::SetDependencyStatus(Sdk::DependencyStatus::UnavailableOther);
    ASSERT_NE(Open(), nullptr);
    c.early();
    driver.Step(7 * 64, kFrame);
    EXPECT_FALSE(InGameplay());
    c.late();
    EXPECT_EQ(FramesUntilGameplay(2), 1);
  }
}

TEST_F(LoadingSceneTest, WithNoLoadingTimeOnlyTheServicesAreWaitedFor) {
  LoadingController* controller = Open(0.0f);
  ASSERT_NE(controller, nullptr);
  driver.Step(2, kFrame);
  EXPECT_TRUE(controller->flagDoneProgress);
  EXPECT_EQ(controller->LoadingText->text(), "Loading... 100%");
  driver.Step(64, kFrame);
  EXPECT_FALSE(InGameplay());
  AdsReady();
  RemoteConfigReady();
  EXPECT_EQ(FramesUntilGameplay(2), 1);
}

// A service that never reports is waited for a bounded time after the bar completes, then left behind.
TEST_F(LoadingSceneTest, AServiceThatNeverReportsIsLeftBehindAfterTheWaitLimit) {
  LoadingController* controller = Open();
  ASSERT_NE(controller, nullptr);
  AdsReady();  // the remote configuration never reports (its dependencies are unavailable)
  while (!controller->flagDoneProgress) driver.Step(1, kFrame);
  const int limitFrames = static_cast<int>(LoadingController::kServiceWaitLimit * 64);
  driver.Step(limitFrames - 2, kFrame);
  EXPECT_FALSE(InGameplay());
  EXPECT_GT(FramesUntilGameplay(4), 0);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Loading goes on without remote configuration"));
  EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "without ads"));
}

TEST_F(LoadingSceneTest, TheRealServicesStartFromTheLoadingScene) {
  // With its dependencies available the remote configuration reports by itself after its fetch.
  Sdk::AnalyticsTesting::SetDependencyStatus(Sdk::DependencyStatus::Available);
  ASSERT_NE(Open(1.0f), nullptr);
  AdsReady();
  EXPECT_GT(FramesUntilGameplay(3 * 64), 0);
  EXPECT_TRUE(FirebaseManager::IsInitialized);
  EXPECT_TRUE(Advertising::InterstitialAdCompletedEvent.Contains(&AdsManager::OnInterstitialAdCompleted));
}

}  // namespace
