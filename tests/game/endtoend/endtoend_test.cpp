// One player's session through the whole game: from the home screen's start button, a win collected plainly, a
// win collected with the rewarded bonus, a loss and its replay, then the progress read back from the reopened
// preference-store file.
#include <gtest/gtest.h>

#include "game/data/data.h"
#include "game/popups/screens/popup_home.h"
#include "game/popups/screens/popup_in_game.h"
#include "game/popups/screens/popup_lose.h"
#include "game/popups/screens/popup_win.h"
#include "platform/sdk/ads/max_sdk.h"
#include "tests/game/endtoend/game_fixture.h"

namespace {

constexpr int kWinMoney = 100;  // GameConfig WinLevelMoney
constexpr int kGiftStep = 10;   // GameConfig PercentWinGiftPerLevel

}  // namespace

class EndToEndTest : public GameFixture {
protected:
  // Waits out the win popup's delay and its continue delay; the popup is open with both buttons.
  PopupWin* WaitForWinPopup() {
    Seconds(GameManager::WinPopupDelay + 0.1);
    EXPECT_TRUE(PlayerInput::IsOpen<PopupWin>()) << "the win popup shows 2 s after the win";
    Seconds(PopupWin::ContinueDelay + 0.1);
    PopupWin* win = PlayerInput::Screen<PopupWin>();
    EXPECT_TRUE(win->BtnTapToContinue->activeInHierarchy()) << "continue appears 2 s after the popup";
    EXPECT_TRUE(win->BtnRewardAds->activeInHierarchy());
    return win;
  }

  // After a payment the next level starts by itself.
  void ExpectNextLevelStarts(GameManager* game, int level) {
    Seconds(PopupWin::NextLevelDelay + 0.1);
    EXPECT_FALSE(PlayerInput::IsOpen<PopupWin>());
    EXPECT_TRUE(PlayerInput::IsOpen<PopupInGame>());
    EXPECT_EQ(game->GameState, GameState::PlayingGame);
    EXPECT_EQ(PlayerInput::LevelName(game), "Level " + std::to_string(level));
    EXPECT_EQ(PlayerInput::Screen<PopupInGame>()->LevelText->text(), "Level " + std::to_string(level));
  }
};

TEST_F(EndToEndTest, HomeWinsWithAndWithoutTheBonusLossReplayAndStoredProgress) {
  InitialiseAdsWithARewardedAd();
  if (HasFatalFailure()) return;
  GameManager* game = EnterGameplay();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(Data::CurrentLevel(), 1) << "a new player starts at level 1";
  ASSERT_EQ(Data::CurrencyTotal(), 0);

  // Home: the level waits behind it until start is pressed.
  ASSERT_TRUE(PlayerInput::IsOpen<PopupHome>());
  EXPECT_EQ(game->GameState, GameState::PrepareGame);
  EXPECT_EQ(PlayerInput::LevelName(game), "Level 1");
  ASSERT_TRUE(player.Press(Child(PlayerInput::Screen<PopupHome>()->gameObject(), "Container/ButtonStart")));
  EXPECT_FALSE(PlayerInput::IsOpen<PopupHome>());
  ASSERT_TRUE(PlayerInput::IsOpen<PopupInGame>());
  ASSERT_EQ(game->GameState, GameState::PlayingGame);

  // Level 1 won with its solution and collected plainly: its bonus plus the win money.
  player.Draw(PlayerInput::LineFile("solutions/level_1.txt"));
  ASSERT_EQ(player.PlayUntilDecided(game), GameState::WinGame);
  EXPECT_EQ(Data::CurrentLevel(), 2) << "the next level is stored at the win";
  PopupWin* win = WaitForWinPopup();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->TotalMoney, 50 + kWinMoney);
  ASSERT_TRUE(player.Press(win->BtnTapToContinue.Get()));
  int coins = 50 + kWinMoney;
  EXPECT_EQ(Data::CurrencyTotal(), coins);
  EXPECT_FALSE(win->BtnTapToContinue->activeSelf());
  EXPECT_FALSE(win->BtnRewardAds->activeSelf());
  EXPECT_FALSE(player.Press(win->BtnRewardAds.Get())) << "the bonus button is gone after a payment";
  win->OnClickAdsReward();  // a press that reached it anyway pays nothing
  EXPECT_EQ(Data::CurrencyTotal(), coins);
  EXPECT_EQ(Sdk::MaxSdkTesting::ShowingFullScreenAd(), std::nullopt);
  ExpectNextLevelStarts(game, 2);

  // Level 2 won and collected with the rewarded bonus: the multiplier under the arrow when the ad is asked for.
  player.Draw(PlayerInput::LineFile("solutions/level_2.txt"));
  ASSERT_EQ(player.PlayUntilDecided(game), GameState::WinGame);
  EXPECT_EQ(Data::CurrentLevel(), 3);
  win = WaitForWinPopup();
  EXPECT_EQ(win->TotalMoney, 60 + kWinMoney);
  {
    // The bonus arrow sweeps over the areas, so the multiplier depends on when the player presses.
    auto* arrow = Engine::Object::FindObjectOfType<BonusArrowHandler>();
    ASSERT_NE(arrow, nullptr);
    const float before = arrow->transform()->position().x;
    driver.Step(3, kFrame);
    EXPECT_NE(arrow->transform()->position().x, before) << "the bonus arrow moves";
  }
  ASSERT_TRUE(player.Press(win->BtnRewardAds.Get()));
  ASSERT_TRUE(Sdk::MaxSdkTesting::ShowingFullScreenAd().has_value()) << "the rewarded ad is on screen";
  const int multiplier = win->CurrentMultiplier();
  EXPECT_GT(multiplier, 1) << "after 2 s the arrow stands over a bonus area";
  win->OnClickContinue();  // continue while the ad is open pays nothing
  EXPECT_EQ(Data::CurrencyTotal(), coins);
  Sdk::MaxSdkTesting::CloseFullScreenAd(true);
  driver.Step(1, kFrame);
  coins += (60 + kWinMoney) * multiplier;
  EXPECT_EQ(Data::CurrencyTotal(), coins) << "paid once, multiplied";
  win->OnClickContinue();
  EXPECT_EQ(Data::CurrencyTotal(), coins) << "no second payment after the reward";
  ExpectNextLevelStarts(game, 3);

  // Level 3 lost: a short line the character rolls off. Nothing is paid and the level stays.
  player.Draw(PlayerInput::LineFile("solutions/level_1_fall_off.txt"));
  ASSERT_EQ(player.PlayUntilDecided(game), GameState::LoseGame);
  Seconds(GameManager::LosePopupDelay + 0.1);
  ASSERT_TRUE(PlayerInput::IsOpen<PopupLose>());
  EXPECT_FALSE(PlayerInput::IsOpen<PopupInGame>());
  EXPECT_EQ(Data::CurrentLevel(), 3);
  EXPECT_EQ(Data::CurrencyTotal(), coins);
  EXPECT_FALSE(Data::IsWin());

  // Replay: the same level afresh, then won with its solution and collected plainly.
  const Engine::Ref<Engine::GameObject> lostLevel(game->LevelController->CurrentLevel->gameObject());
  ASSERT_TRUE(player.Press(Child(PlayerInput::Screen<PopupLose>()->gameObject(), "Container/Panel/ButtonReplay")));
  EXPECT_FALSE(PlayerInput::IsOpen<PopupLose>());
  ASSERT_TRUE(PlayerInput::IsOpen<PopupInGame>());
  EXPECT_EQ(game->GameState, GameState::PlayingGame);
  EXPECT_FALSE(lostLevel) << "the replay builds the level anew";
  EXPECT_EQ(PlayerInput::LevelName(game), "Level 3");
  player.Draw(PlayerInput::LineFile("solutions/level_3.txt"));
  ASSERT_EQ(player.PlayUntilDecided(game), GameState::WinGame);
  win = WaitForWinPopup();
  ASSERT_TRUE(player.Press(win->BtnTapToContinue.Get()));
  coins += 80 + kWinMoney;
  EXPECT_EQ(Data::CurrencyTotal(), coins);
  ExpectNextLevelStarts(game, 4);

  // What the next start reads: the store closed and opened again from its file.
  Engine::PlayerPrefs::Save();
  Engine::PlayerPrefs::Close();
  ASSERT_TRUE(std::filesystem::exists(StorePath()));
  OpenStore();
  EXPECT_EQ(Data::CurrencyTotal(), coins);
  EXPECT_EQ(Data::CurrentLevel(), 4);
  EXPECT_EQ(Data::PercentWinGift(), 3 * kGiftStep) << "one gift step per win, none for the loss";
  EXPECT_TRUE(Data::IsWin());
  for (const Engine::CapturedLog& line : log.Entries()) {
    EXPECT_NE(line.type, Engine::LogType::Error) << line.message;
    EXPECT_NE(line.type, Engine::LogType::Exception) << line.message;
  }
}
