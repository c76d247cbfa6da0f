// The home and in-game bars as a player uses them, through presses on their buttons in the whole game: replay,
// skip (for a rewarded ad, or at once in developer mode), the previous level, the level-label switch, and home.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/data.h"
#include "game/popups/screens/popup_home.h"
#include "game/popups/screens/popup_in_game.h"
#include "framework/services/ads/advertising.h"
#include "platform/sdk/ads/max_sdk.h"
#include "platform/sdk/analytics/analytics.h"
#include "tests/game/endtoend/game_fixture.h"

class BarActionsTest : public GameFixture {
protected:
  BarActionsTest() {
    InitialiseAdsWithARewardedAd();
    Sdk::AnalyticsTesting::SetWriteToFile(false);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);  // the game sends events on phones only
  }
  ~BarActionsTest() override {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    Sdk::AnalyticsTesting::Reset();
  }

  // The in-game screen of the stored level, reached with the home screen's start button.
  GameManager* Play(int level) {
    Data::SetCurrentLevel(level);
    GameManager* game = EnterGameplay();
    Seconds(1.0);
    EXPECT_TRUE(player.Press(Child(PlayerInput::Screen<PopupHome>()->gameObject(), "Container/ButtonStart")));
    EXPECT_TRUE(PlayerInput::IsOpen<PopupInGame>());
    Sdk::AnalyticsTesting::ClearRecordedEvents();
    return game;
  }
  static Engine::GameObject* Hud(const std::string& path) {
    return Child(PlayerInput::Screen<PopupInGame>()->gameObject(), "Container/" + path);
  }
  static int Count(const std::string& event) {
    const std::vector<std::string> names = Sdk::AnalyticsTesting::RecordedEventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), event));
  }
  // The level object now in play; a new one after every restart.
  static Engine::Ref<Engine::GameObject> LevelObject(GameManager* game) {
    return Engine::Ref<Engine::GameObject>(game->LevelController->CurrentLevel->gameObject());
  }
};

TEST_F(BarActionsTest, ReplayRebuildsTheLevelAndIsCountedOutsideDeveloperMode) {
  GameManager* game = Play(3);
  for (bool testing : {false, true}) {
    Data::SetIsTesting(testing);
    Sdk::AnalyticsTesting::ClearRecordedEvents();
    const Engine::Ref<Engine::GameObject> before = LevelObject(game);
    ASSERT_TRUE(player.Press(Hud("TopBar/ButtonReplay"))) << testing;
    EXPECT_FALSE(before) << "the replay builds the level anew";
    EXPECT_EQ(PlayerInput::LevelName(game), "Level 3");
    EXPECT_EQ(Data::CurrentLevel(), 3);
    EXPECT_EQ(game->GameState, GameState::PlayingGame);
    EXPECT_TRUE(PlayerInput::IsOpen<PopupInGame>());
    EXPECT_EQ(Count("OnClickButtonReplay"), testing ? 0 : 1) << "developer mode: " << testing;
  }
}

TEST_F(BarActionsTest, SkipGoesOnOnlyForAWatchedAdOrAtOnceInDeveloperMode) {
  GameManager* game = Play(3);
  Engine::GameObject* skip = Hud("ButtonSkip");
  ASSERT_TRUE(player.Press(skip));
  ASSERT_TRUE(Sdk::MaxSdkTesting::ShowingFullScreenAd().has_value()) << "skip asks for a rewarded ad";
  Sdk::MaxSdkTesting::CloseFullScreenAd(false);  // closed before the reward
  Seconds(0.2);
  EXPECT_EQ(Data::CurrentLevel(), 3) << "a skipped ad skips nothing";
  EXPECT_EQ(Count("OnClickButtonSkipLevel"), 0);

  Zelvane::Monetization::Advertising::LoadRewardedAd();
  ASSERT_TRUE(Zelvane::Monetization::Advertising::IsRewardedAdReady());
  ASSERT_TRUE(player.Press(skip));
  // A press cannot reach the button through the ad, which holds every touch; a second request while the ad is up
  // still asks for nothing more.
  PlayerInput::Screen<PopupInGame>()->OnClickSkip();
  Sdk::MaxSdkTesting::CloseFullScreenAd(true);
  Seconds(0.2);
  EXPECT_EQ(Data::CurrentLevel(), 4) << "one level per watched ad";
  EXPECT_EQ(PlayerInput::LevelName(game), "Level 4");
  EXPECT_EQ(Count("OnClickButtonSkipLevel"), 1);

  Data::SetIsTesting(true);
  Sdk::MaxSdkTesting::ClearCallLog();
  ASSERT_TRUE(player.Press(skip));
  EXPECT_EQ(Data::CurrentLevel(), 5) << "developer mode skips without an ad";
  EXPECT_FALSE(Sdk::MaxSdkTesting::ShowingFullScreenAd().has_value());
}

TEST_F(BarActionsTest, DeveloperBarGoesBackAndSwitchesTheLabelVariant) {
  Data::SetIsTesting(true);
  GameManager* game = Play(5);
  ASSERT_TRUE(player.Press(Hud("Developer/ButtonPrevious")));
  EXPECT_EQ(Data::CurrentLevel(), 4);
  EXPECT_EQ(PlayerInput::LevelName(game), "Level 4");
  EXPECT_EQ(PlayerInput::Screen<PopupInGame>()->LevelText->text(), "Level 4");

  struct Case {
    const char* button;
    int stored;
    const char* label;
  };
  for (const Case& c : {Case{"Developer/ButtonLevelB", 1, "Level B"}, Case{"Developer/ButtonLevelA", 0, "Level A"}}) {
    const Engine::Ref<Engine::GameObject> before = LevelObject(game);
    ASSERT_TRUE(player.Press(Hud(c.button))) << c.button;
    EXPECT_EQ(Data::UseLevelABTesting(), c.stored) << c.button;
    EXPECT_EQ(PlayerInput::Screen<PopupInGame>()->LevelTypeText->text(), c.label) << c.button;
    EXPECT_FALSE(before) << c.button << " restarts the level";
    EXPECT_EQ(Data::CurrentLevel(), 4);
  }

  // Level 1 has no level before it: the store keeps at least 1.
  Data::SetCurrentLevel(1);
  ASSERT_TRUE(player.Press(Hud("TopBar/ButtonReplay")));
  ASSERT_TRUE(player.Press(Hud("Developer/ButtonPrevious")));
  EXPECT_EQ(Data::CurrentLevel(), 1);
  EXPECT_EQ(PlayerInput::LevelName(game), "Level 1");

  // Home from the bar: the level is prepared again behind the home screen.
  ASSERT_TRUE(player.Press(Hud("TopBar/ButtonHome")));
  EXPECT_TRUE(PlayerInput::IsOpen<PopupHome>());
  EXPECT_FALSE(PlayerInput::IsOpen<PopupInGame>());
  EXPECT_EQ(game->GameState, GameState::PrepareGame);
}
