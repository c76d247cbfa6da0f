// The whole game headless: the shipped gameplay scene over a real preference-store file in the test's own data
// folder, the ad layer with a scripted rewarded ad, and helpers that play through the real input path (pointer
// presses on buttons at their screen position, lines drawn at the camera's screen points of a line file).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/ads/ads_fixture.h"
#include "framework/tween/core/runtime_utilities.h"
#include "game/data/config_controller.h"
#include "game/data/constant.h"
#include "game/gameplay/core/event_controller.h"
#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/gameplay/levelcheck/level_check.h"
#include "game/popups/popup_controller.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/analytics/firebase_manager.h"
#include "game/setup/game_setup.h"
#include "platform/anim/tween/tween.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/scene_manager.h"
#include "platform/device/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "support/player_input.h"
#include "support/test_data_dir.h"

class GameFixture : public AdsTesting::AdsFixture {
protected:
  static constexpr double kFrame = 1.0 / 64;  // exact in binary, so waits add up without drift

  GameFixture() : dataDir_("endtoend") {
    EventDispatcher::RemoveAllListeners();
    EventController::ClearAll();
    AdsManager::ResetForTests();
    FirebaseManager::ResetForTests();
    GameSetup::RegisterAllTypes();
    GameSetup::ConfigureEngine();
    Engine::AssetPaths::SetRoot(ZELVANE_ASSETS_DIR);
    Engine::Application::SetAssetsRoot(ZELVANE_ASSETS_DIR);
    Tweening::Reset();
    ConfigController::ResetPublished();
    std::filesystem::create_directories(dataDir_.path());
    OpenStore();
  }
  ~GameFixture() override {
    Engine::PlayerPrefs::Close();
    AdsManager::ResetForTests();
    EventDispatcher::RemoveAllListeners();
    EventController::ClearAll();
    Tweening::Reset();
    ConfigController::ResetPublished();
    Engine::SceneManager::Reset();
  }

  std::filesystem::path StorePath() const { return dataDir_.path() / "prefs.sqlite3"; }
  const std::filesystem::path& DataFolder() const { return dataDir_.path(); }
  void OpenStore() { Engine::PlayerPrefs::Open(StorePath()); }

  // The ad facade initialised as the loading scene leaves it, with one rewarded ad loaded from the stand-in.
  void InitialiseAdsWithARewardedAd() {
    InitialisedClient();
    AdsManager::Initialize();
    driver.Step(2, kFrame);
    Zelvane::Monetization::Advertising::LoadRewardedAd();
    ASSERT_TRUE(Zelvane::Monetization::Advertising::IsRewardedAdReady());
  }

  // The gameplay scene as the game enters it: the stored level prepared behind the home screen, and the
  // framework's tween runtime running as the game's start-up hooks leave it after the first scene load.
  GameManager* EnterGameplay() {
    Engine::SceneManager::LoadScene(Constant::GAMEPLAY_SCENE);
    Zelvane::Tween::RuntimeUtilities::Initialize();
    driver.Step(1, kFrame);
    return GameManager::Instance();
  }

  void Seconds(double seconds) { driver.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

  // The descendant of root at a slash-separated path of names, or null.
  static Engine::GameObject* Child(Engine::GameObject* root, const std::string& path) {
    Engine::Transform* found = root != nullptr ? root->transform()->Find(path) : nullptr;
    return found != nullptr ? found->gameObject() : nullptr;
  }

  PlayerInput player{driver, kFrame};

private:
  TestDataDir dataDir_;
};
