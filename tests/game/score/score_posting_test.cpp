// Level score posting: every store of the level number posts it to the world and country boards, but only
// while the player is logged in and has finished choosing a name; nothing is posted later on its own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/services/backend/auth_service.h"
#include "framework/services/backend/login_result_model.h"
#include "game/data/constant.h"
#include "game/data/data.h"
#include "game/gameplay/core/event_controller.h"
#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/setup/game_setup.h"
#include "platform/anim/tween/tween.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/device/application.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/backend/playfab_client.h"
#include "platform/sdk/backend/playfab_testing.h"
#include "support/test_data_dir.h"

namespace {

using Zelvane::GameService::AuthService;
using Zelvane::GameService::LoginResultModel;

class ScorePostingTest : public testing::Test {
protected:
  ScorePostingTest() {
    Engine::Debug::SetQuiet(true);
    Engine::PlayerPrefs::OpenInMemory();
    EventDispatcher::RemoveAllListeners();
    EventController::ClearAll();
    GameSetup::RegisterAllTypes();
    GameSetup::ConfigureEngine();
    Engine::AssetPaths::SetRoot(ZELVANE_ASSETS_DIR);
    Engine::Application::SetAssetsRoot(ZELVANE_ASSETS_DIR);
    Engine::Resources::ClearCache();
    Tweening::Reset();
    Sdk::PlayFabTesting::Reset();
    Sdk::PlayFabSettings::SetTitleId("T1");
    // The scene's leaderboard button hears every login answer and records the player with the login's country.
    Sdk::PlayFabTesting::SetLoginCountry(std::string("VN"));
    AuthService::Instance()->Reset();
    LoginResultModel::Init("", std::nullopt, "VN", false);
  }
  ~ScorePostingTest() override {
    EventDispatcher::RemoveAllListeners();
    EventController::ClearAll();
    Tweening::Reset();
    Sdk::PlayFabTesting::Reset();
    AuthService::Instance()->Reset();
    LoginResultModel::Init("", std::nullopt, "US", false);
    Engine::PlayerPrefs::Close();
  }

  GameManager* StartGame(int level) {
    Data::SetCurrentLevel(level);
    Engine::SceneManager::LoadScene(Constant::GAMEPLAY_SCENE);
    driver.Step(2);
    return GameManager::Instance();
  }

  void LogIn() {
    AuthService::Instance()->SilentlyAuthenticate();
    driver.Step(2);
    ASSERT_TRUE(AuthService::Instance()->isLoggedIn);
  }

  // The statistic updates posted since the log was last cleared, one list per request.
  std::vector<nlohmann::json> Posts() {
    std::vector<nlohmann::json> posts;
    for (const Sdk::BackendCall& call : Sdk::PlayFabTesting::CallLog()) {
      if (call.Api == "UpdatePlayerStatistics") posts.push_back(nlohmann::json::parse(call.Request)["Statistics"]);
    }
    return posts;
  }

  static nlohmann::json Updates(int value) {
    return {{{"StatisticName", "RANK_LEVEL"}, {"Value", value}}, {{"StatisticName", "RANK_LEVEL_VN"}, {"Value", value}}};
  }

  Engine::HeadlessDriver driver;
  TestDataDir dir{"score"};
};

TEST_F(ScorePostingTest, WinningPostsTheNextLevelToBothBoards) {
  GameManager* manager = StartGame(7);
  ASSERT_NE(manager, nullptr);
  LogIn();
  AuthService::SetIsCompleteSetupName(true);
  Sdk::PlayFabTesting::ClearCallLog();
  manager->StartGame();
  EventDispatcher::Dispatch(Pattern::Observer::EventName::OnWinGame);
  ASSERT_EQ(Data::CurrentLevel(), 8);
  EXPECT_EQ(Posts(), std::vector<nlohmann::json>{Updates(8)});
  driver.Step(2);
  EXPECT_EQ(Sdk::PlayFabTesting::StatisticOf(AuthService::PlayFabId, "RANK_LEVEL"), 8);
  EXPECT_EQ(Sdk::PlayFabTesting::StatisticOf(AuthService::PlayFabId, "RANK_LEVEL_VN"), 8);
}

TEST_F(ScorePostingTest, PostsOnlyWhenLoggedInAndNamed) {
  StartGame(3);
  Sdk::PlayFabTesting::ClearCallLog();
  AuthService::SetIsCompleteSetupName(true);
  Data::SetCurrentLevel(4);  // not logged in
  LogIn();
  AuthService::SetIsCompleteSetupName(false);
  Sdk::PlayFabTesting::ClearCallLog();
  Data::SetCurrentLevel(5);  // logged in, no name yet
  driver.Step(3);
  EXPECT_TRUE(Posts().empty());

  // Finishing the setup posts nothing by itself; the next store does, also of the same number and lower ones.
  AuthService::SetIsCompleteSetupName(true);
  driver.Step(3);
  EXPECT_TRUE(Posts().empty());
  Data::SetCurrentLevel(5);
  Data::SetCurrentLevel(2);
  EXPECT_EQ(Posts(), (std::vector<nlohmann::json>{Updates(5), Updates(2)}));
}

}  // namespace
