// The whole game headless: the shipped gameplay scene over a real preference-store file in the test's own data
// folder, the ad layer with a scripted rewarded ad, and helpers that play through the real input path (pointer
// presses on buttons at their screen position, lines drawn at the camera's screen points of a line file).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/ads/ads_fixture.h"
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

  // The gameplay scene as the game enters it: the stored level prepared behind the home screen.
  GameManager* EnterGameplay() {
    Engine::SceneManager::LoadScene(Constant::GAMEPLAY_SCENE);
    driver.Step(1, kFrame);
    return GameManager::Instance();
  }

  void Seconds(double seconds) { driver.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

  template <class T> T* Screen() {
    PopupController* popups = PopupController::Instance();
    return popups != nullptr ? popups->Get<T>() : nullptr;
  }
  template <class T> bool IsOpen() {
    T* popup = Screen<T>();
    return popup != nullptr && popup->isActiveAndEnabled();
  }

  // The descendant of root at a slash-separated path of names, or null.
  static Engine::GameObject* Child(Engine::GameObject* root, const std::string& path) {
    Engine::Transform* found = root != nullptr ? root->transform()->Find(path) : nullptr;
    return found != nullptr ? found->gameObject() : nullptr;
  }

  // A press and release at the middle of a UI object, one frame each, as the player's finger would.
  // False when the object is missing, inactive or has no rectangle.
  bool Press(Engine::GameObject* button) {
    if (button == nullptr || !button->activeInHierarchy()) return false;
    auto* rect = button->GetComponent<Engine::UI::RectTransform>();
    if (rect == nullptr) return false;
    const Engine::Rect area = rect->WorldRect();
    const float x = area.x + area.width / 2.0f, y = area.y + area.height / 2.0f;
    driver.PointerDown(x, y);
    driver.Step(1, kFrame);
    driver.PointerUp(x, y);
    driver.Step(1, kFrame);
    return true;
  }

  static std::vector<Engine::Vector2> LineFile(const std::string& relative) {
    std::string error;
    auto line = LevelCheck::ReadLineFile(std::string(ZELVANE_LINES_DIR) + "/" + relative, &error);
    EXPECT_TRUE(line.has_value()) << error;
    return line.value_or(std::vector<Engine::Vector2>{});
  }

  // Draws the line as LevelCheck does: down at the first point, one move per frame, up at the last.
  void Draw(const std::vector<Engine::Vector2>& line) {
    ASSERT_GE(line.size(), 2u);
    const Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto at = [camera](Engine::Vector2 p) { return camera->WorldToScreenPoint({p.x, p.y, 0.0f}); };
    const Engine::Vector3 first = at(line.front());
    driver.PointerDown(first.x, first.y);
    driver.Step(1, kFrame);
    for (std::size_t i = 1; i < line.size(); ++i) {
      const Engine::Vector3 p = at(line[i]);
      driver.PointerMove(p.x, p.y);
      driver.Step(1, kFrame);
    }
    const Engine::Vector3 last = at(line.back());
    driver.PointerUp(last.x, last.y);
    driver.Step(1, kFrame);
  }

  // Runs frames until the level is decided, for at most the given game seconds.
  GameState PlayUntilDecided(GameManager* game, double limitSeconds = 30.0) {
    for (double t = 0.0; t < limitSeconds; t += kFrame) {
      if (game->GameState == GameState::WinGame || game->GameState == GameState::LoseGame) break;
      driver.Step(1, kFrame);
    }
    return game->GameState;
  }

  std::string LevelName(GameManager* game) {
    LevelController* levels = game != nullptr ? game->LevelController.Get() : nullptr;
    return levels != nullptr && levels->CurrentLevel ? levels->CurrentLevel->gameObject()->name() : std::string();
  }

private:
  TestDataDir dataDir_;
};
