// Touches on a screen stay on that screen: a player who taps or drags anywhere on the home screen or a popup over
// the level must never start a line in the level behind it, and the press that closes a screen must not start one
// either; a full-screen ad over the level holds every touch in the same way. Every touch goes through the real input
// path (pointer events, the event system, the tray's first touch).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/data.h"
#include "game/gameplay/line/create_line.h"
#include "game/gameplay/player/tray_line.h"
#include "game/leaderboard/messages/popup_no_internet.h"
#include "game/leaderboard/messages/popup_notification.h"
#include "game/popups/menus/popup_daily_reward.h"
#include "game/popups/menus/popup_debug.h"
#include "game/popups/menus/popup_setting.h"
#include "game/popups/menus/popup_shop.h"
#include "game/popups/screens/popup_home.h"
#include "game/popups/screens/popup_in_game.h"
#include "game/popups/screens/popup_win.h"
#include "platform/device/screen.h"
#include "platform/engine/frame_loop.h"
#include "platform/physics/collider2d.h"
#include "platform/sdk/ads/max_sdk.h"
#include "platform/ui/event_system.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/raycaster.h"
#include "tests/game/endtoend/game_fixture.h"

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 12;

// Whether a press at the point would land on something that reacts to it (a button, a switch, a field).
bool OverAControl(Engine::Vector2 point) {
  const std::vector<Engine::UI::RaycastResult> hits = Engine::UI::RaycastAll(point);
  if (hits.empty()) return false;
  Engine::GameObject* top = hits.front().gameObject;
  return Engine::UI::ExecuteEvents::GetEventHandler<Engine::UI::IPointerClickHandler>(top) != nullptr ||
         Engine::UI::ExecuteEvents::GetEventHandler<Engine::UI::IPointerDownHandler>(top) != nullptr;
}

// Calls `touch` with the middle of every cell of a grid over the whole screen and a label naming the point,
// until a touch fails fatally.
void ForEachGridPoint(const std::string& name,
                      const std::function<void(Engine::Vector2, const std::string&)>& touch) {
  const float width = static_cast<float>(Engine::Screen::width());
  const float height = static_cast<float>(Engine::Screen::height());
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Engine::Vector2 point{(static_cast<float>(column) + 0.5f) * width / kColumns,
                                  (static_cast<float>(row) + 0.5f) * height / kRows};
      touch(point, name + " at " + std::to_string(static_cast<int>(point.x)) + "," +
                       std::to_string(static_cast<int>(point.y)));
      if (testing::Test::HasFatalFailure()) return;  // the first failed touch ends the sweep
    }
  }
}

}  // namespace

class TouchBlockingTest : public GameFixture {
protected:
  TouchBlockingTest() { InitialiseAdsWithARewardedAd(); }

  GameManager* ReachHome() {
    GameManager* game = EnterGameplay();
    Seconds(1.0);
    EXPECT_TRUE(PlayerInput::IsOpen<PopupHome>());
    EXPECT_TRUE(TrayArmed()) << "the level behind the home screen waits for its first touch";
    return game;
  }

  static TrayLine* Tray() { return Engine::Object::FindObjectOfType<TrayLine>(); }
  static bool TrayArmed() {
    TrayLine* tray = Tray();
    return tray != nullptr && tray->isStartGame;
  }
  static bool LineStarted() {
    CreateLine* drawer = Engine::Object::FindObjectOfType<CreateLine>();
    return drawer != nullptr && (drawer->startDraw || drawer->CurrentLine);
  }
  // The level in play and waiting for its first touch: nothing has drawn in it or spent its touch.
  testing::AssertionResult LevelWaits(GameManager* game) {
    if (game->GameState != GameState::PlayingGame) return testing::AssertionFailure() << "the level was decided";
    if (LineStarted()) return testing::AssertionFailure() << "a line was started in the level";
    if (!TrayArmed()) return testing::AssertionFailure() << "the level's first touch was spent";
    return testing::AssertionSuccess();
  }
  static bool AdUp() { return Sdk::MaxSdkTesting::ShowingFullScreenAd().has_value(); }

  static Engine::Vector2 ScreenPointOf(Engine::GameObject* object) {
    return object->GetComponent<Engine::UI::RectTransform>()->WorldRect().center();
  }

  // Touches every cell of a grid over the whole screen: a drag from the cell to the bottom-left corner everywhere,
  // and a quick click wherever the cell holds no control (a click on a control would use it). After each touch
  // the screen is still open and the level behind it has neither a line nor a spent first touch.
  void TouchEverywhere(const std::string& name, const std::function<bool()>& stillOpen) {
    const Engine::Vector2 corner{2.0f, 2.0f};
    ForEachGridPoint(name, [&](Engine::Vector2 point, const std::string& where) {
      if (!OverAControl(point)) player.Click(point.x, point.y);
      player.Drag(point, corner, 3);
      ASSERT_TRUE(stillOpen()) << where << " closed the screen";
      ASSERT_FALSE(LineStarted()) << where << " started a line in the level behind";
      ASSERT_TRUE(TrayArmed()) << where << " spent the level's first touch";
    });
  }
};

TEST_F(TouchBlockingTest, TouchesAnywhereOnTheHomeScreenAndItsPopupsNeverReachTheLevel) {
  Data::SetIsTesting(true);  // shows the developer buttons that open the debug and ad-choice popups
  GameManager* game = ReachHome();
  ASSERT_NE(game, nullptr);
  Engine::GameObject* home = PlayerInput::Screen<PopupHome>()->gameObject();
  TouchEverywhere("home", [] { return PlayerInput::IsOpen<PopupHome>(); });

  // Each popup the home screen opens, opened with its own button and closed with its close button.
  struct Menu {
    const char* name;
    const char* button;
    std::function<Popup*()> popup;
  };
  const Menu menus[] = {
      {"settings", "Container/ButtonSetting", [] { return PlayerInput::Screen<PopupSetting>(); }},
      {"daily reward", "Container/ButtonDailyReward", [] { return PlayerInput::Screen<PopupDailyReward>(); }},
      {"shop", "Container/ButtonShop", [] { return PlayerInput::Screen<PopupShop>(); }},
      {"debug", "Container/Developer/ButtonDebug", [] { return PlayerInput::Screen<PopupDebug>(); }},
      {"ads", "Container/Developer/ButtonTestAds", [] { return PlayerInput::Screen<PopupAds>(); }},
  };
  for (const Menu& menu : menus) {
    Popup* popup = menu.popup();
    ASSERT_NE(popup, nullptr) << menu.name;
    ASSERT_TRUE(player.Press(Child(home, menu.button))) << menu.name;
    Seconds(1.0);
    ASSERT_TRUE(popup->isActiveAndEnabled()) << menu.name << " did not open";
    TouchEverywhere(menu.name, [popup] { return popup->isActiveAndEnabled(); });
    ASSERT_TRUE(player.Press(Child(popup->gameObject(), "Container/Panel/ButtonClose"))) << menu.name;
    Seconds(0.5);
    ASSERT_FALSE(popup->isActiveAndEnabled()) << menu.name << " did not close";
  }

  // The two message popups of the leaderboard, shown over the home screen.
  PopupController* popups = PopupController::Instance();
  for (Popup* message : std::vector<Popup*>{popups->Get<PopupNoInternet>(), popups->Get<PopupNotification>()}) {
    ASSERT_NE(message, nullptr);
    message->Show();
    Seconds(1.0);
    TouchEverywhere(message->gameObject()->name(), [message] { return message->isActiveAndEnabled(); });
    ASSERT_TRUE(player.Press(Child(message->gameObject(), "Container/Panel/ButtonOk")));
    Seconds(0.5);
  }

  EXPECT_EQ(game->GameState, GameState::PrepareGame);
  EXPECT_EQ(Data::CurrentLevel(), 1);
  EXPECT_TRUE(PlayerInput::IsOpen<PopupHome>());
}

// A quick click on PLAY (press and release in one frame) closes the home screen within the frame of the press;
// the same press used to start a line from the tray to the button and lose level 1 at once.
TEST_F(TouchBlockingTest, AOneFrameClickOnPlayStartsTheLevelWithoutDrawing) {
  GameManager* game = ReachHome();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(player.Click(Child(PlayerInput::Screen<PopupHome>()->gameObject(), "Container/ButtonStart")));
  EXPECT_FALSE(PlayerInput::IsOpen<PopupHome>());
  ASSERT_TRUE(PlayerInput::IsOpen<PopupInGame>());
  EXPECT_EQ(game->GameState, GameState::PlayingGame);
  EXPECT_FALSE(LineStarted()) << "the click on PLAY drew a line";
  EXPECT_TRUE(TrayArmed());
  Seconds(3.0);
  EXPECT_EQ(game->GameState, GameState::PlayingGame) << "the level was decided without a line";

  player.Draw(PlayerInput::LineFile("solutions/level_1.txt"));
  EXPECT_EQ(player.PlayUntilDecided(game), GameState::WinGame) << "the level is still played from its first touch";
}

// A press that lands on a button and is then dragged into the level is the button's press: no click (it was
// released elsewhere) and no line.
TEST_F(TouchBlockingTest, APressOnAButtonDraggedIntoTheLevelNeitherClicksNorDraws) {
  GameManager* game = ReachHome();
  ASSERT_NE(game, nullptr);
  Engine::GameObject* play = Child(PlayerInput::Screen<PopupHome>()->gameObject(), "Container/ButtonStart");
  ASSERT_NE(play, nullptr);
  const Engine::Vector3 trayOnScreen = Engine::Camera::main()->WorldToScreenPoint(Tray()->transform()->position());
  player.Drag(ScreenPointOf(play), {trayOnScreen.x + 60.0f, trayOnScreen.y});
  EXPECT_TRUE(PlayerInput::IsOpen<PopupHome>()) << "released off the button: no click";
  EXPECT_FALSE(LineStarted());
  EXPECT_TRUE(TrayArmed());

  // In the level: a press on a HUD button dragged across the level leaves the first touch to the player.
  ASSERT_TRUE(player.Press(play));
  ASSERT_TRUE(PlayerInput::IsOpen<PopupInGame>());
  Engine::GameObject* skip = Child(PlayerInput::Screen<PopupInGame>()->gameObject(), "Container/ButtonSkip");
  ASSERT_NE(skip, nullptr);
  player.Drag(ScreenPointOf(skip), {trayOnScreen.x + 60.0f, trayOnScreen.y});
  EXPECT_FALSE(LineStarted()) << "the drag from the skip button drew a line";
  EXPECT_TRUE(TrayArmed());
  EXPECT_EQ(game->GameState, GameState::PlayingGame);
  EXPECT_EQ(Data::CurrentLevel(), 1) << "released off the skip button: no skip";

  player.Draw(PlayerInput::LineFile("solutions/level_1.txt"));
  EXPECT_EQ(player.PlayUntilDecided(game), GameState::WinGame);
}

// A first touch whose way from the tray crosses a forbidden area starts no line. It used to spend the level's one
// first touch, so the level could never end and only the replay button led on; the tray now keeps waiting.
TEST_F(TouchBlockingTest, AFirstTouchAcrossAForbiddenAreaLeavesTheTrayWaiting) {
  Data::SetCurrentLevel(2);
  GameManager* game = ReachHome();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(player.Press(Child(PlayerInput::Screen<PopupHome>()->gameObject(), "Container/ButtonStart")));
  ASSERT_EQ(game->GameState, GameState::PlayingGame);

  Engine::Collider2D* forbidden = nullptr;
  for (Engine::Collider2D* collider : Engine::Object::FindObjectsOfType<Engine::Collider2D>()) {
    if (collider->CompareTag(CreateLine::ForbiddenAreaTag)) forbidden = collider;
  }
  ASSERT_NE(forbidden, nullptr) << "level 2 has a forbidden area";
  const Engine::Vector3 inside = Engine::Camera::main()->WorldToScreenPoint(forbidden->bounds().center());
  player.Drag({inside.x, inside.y}, {inside.x - 40.0f, inside.y - 80.0f}, 4);
  EXPECT_FALSE(LineStarted()) << "a line crossed the forbidden area";
  EXPECT_TRUE(TrayArmed()) << "the refused touch spent the level's first touch";

  player.Draw(PlayerInput::LineFile("solutions/level_2.txt"));
  EXPECT_EQ(player.PlayUntilDecided(game), GameState::WinGame) << "the level is still winnable without a replay";
}

// A full-screen ad covers the whole window: while it is up it holds every touch, and the press that closes it stays
// its own until released. With each kind of ad the game shows up over a level waiting for its first touch: a click
// and a drag from every cell of a grid over the window, a quick click on the closing text, and a press that closes
// the ad and then drags across the level. None of them reaches the level, which is then played and won as usual.
TEST_F(TouchBlockingTest, TouchesOnAFullScreenAdNeverReachTheLevelBelow) {
  namespace M = Zelvane::Monetization;
  GameManager* game = ReachHome();
  ASSERT_NE(game, nullptr);
  AddFacade();  // the facade's component shows an app-open ad when the game comes back to the foreground
  ASSERT_TRUE(player.Press(Child(PlayerInput::Screen<PopupHome>()->gameObject(), "Container/ButtonStart")));
  ASSERT_TRUE(LevelWaits(game));
  Engine::GameObject* skip = Child(PlayerInput::Screen<PopupInGame>()->gameObject(), "Container/ButtonSkip");
  ASSERT_NE(skip, nullptr);

  struct AdKind {
    const char* name;
    bool rewarded;  // a tap skips it before its countdown ends; the others wait for the countdown
    std::function<void()> show;
  };
  const AdKind kinds[] = {
      {"interstitial", false, [] {
         M::Advertising::LoadInsterstitialAd();
         M::Advertising::ShowInterstitialAd();
       }},
      {"rewarded interstitial", true, [] {
         M::Advertising::LoadRewardedInterstitialAd();
         M::Advertising::ShowRewardedInterstitialAd();
       }},
      {"app open", false, [] {
         M::Advertising::LoadAppOpenAd();
         Engine::FrameLoop::Background();
         Engine::FrameLoop::Foreground();
       }},
      {"rewarded, from the skip button", true, [this, skip] {
         M::Advertising::LoadRewardedAd();
         player.Press(skip);
       }},
  };

  const float width = static_cast<float>(Engine::Screen::width());
  const float height = static_cast<float>(Engine::Screen::height());
  // The texts the overlay draws below the middle of the window: the closing line, and under it the skip line.
  const Engine::Vector2 closingText{width / 2.0f, height / 2.0f - 30.0f};
  const Engine::Vector2 skipText{width / 2.0f, height / 2.0f - 92.0f};
  for (const AdKind& kind : kinds) {
    // Shows the ad unless it is up already; the frames before let a closed ad's callbacks reach the game.
    auto showAd = [&] {
      if (AdUp()) return true;
      player.Frames(2);
      kind.show();
      player.Frames(1);
      return AdUp();
    };
    Sdk::MaxSdkTesting::SetCountdownSeconds(1000.0f);
    ForEachGridPoint(kind.name, [&](Engine::Vector2 point, const std::string& where) {
      ASSERT_TRUE(showAd()) << where << ": the ad did not show";
      player.Click(point.x, point.y);
      EXPECT_EQ(AdUp(), !kind.rewarded) << where;
      ASSERT_TRUE(LevelWaits(game)) << "click on the " << where;
      ASSERT_TRUE(showAd()) << where << ": the ad did not show";
      player.Drag(point, {2.0f, 2.0f}, 3);
      ASSERT_TRUE(LevelWaits(game)) << "drag from the " << where;
    });
    if (HasFatalFailure()) return;

    if (kind.rewarded) {
      ASSERT_TRUE(showAd()) << kind.name;
      player.Click(skipText.x, skipText.y);
      EXPECT_FALSE(AdUp()) << kind.name << ": TAP TO SKIP did not skip";
      ASSERT_TRUE(LevelWaits(game)) << "click on the skip text of the " << kind.name;
    }
    // Closable at once from here on; a rewarded ad watched to its end grants its reward (the skip button's reward
    // moves on to the next level, which waits for its first touch in the same way).
    Sdk::MaxSdkTesting::SetCountdownSeconds(0.25f);
    ASSERT_TRUE(showAd()) << kind.name;
    player.Seconds(0.5);
    ASSERT_TRUE(AdUp()) << kind.name << " closed itself";
    player.Click(closingText.x, closingText.y);
    EXPECT_FALSE(AdUp()) << kind.name << ": a click on the closing text did not close it";
    player.Seconds(1.0);
    ASSERT_TRUE(LevelWaits(game)) << "click on the closing text of the " << kind.name;

    ASSERT_TRUE(showAd()) << kind.name;
    player.Seconds(0.5);
    const Engine::Vector3 tray = Engine::Camera::main()->WorldToScreenPoint(Tray()->transform()->position());
    player.Drag(closingText, {tray.x + 80.0f, tray.y - 160.0f}, 8);
    EXPECT_FALSE(AdUp()) << kind.name;
    player.Seconds(1.0);
    ASSERT_TRUE(LevelWaits(game)) << "press on the " << kind.name << " dragged after it closed";
  }

  const int level = Data::CurrentLevel();
  EXPECT_EQ(level, 3) << "each watched rewarded ad from the skip button moved on one level";
  player.Draw(PlayerInput::LineFile("solutions/level_" + std::to_string(level) + ".txt"));
  EXPECT_EQ(player.PlayUntilDecided(game), GameState::WinGame) << "the level is still played from its first touch";
}
