// Screenshots of the game's main screens on a 540x960 phone screen, drawn off screen: each must show a picture
// (many colours, no single colour covering it) and differ from the others. The PNGs go to the test's data folder
// and, when ZELVANE_SHOTS_DIR names a folder, are copied there for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/helpers/network_status.h"
#include "framework/services/backend/auth_service.h"
#include "framework/services/backend/login_result_model.h"
#include "game/data/data.h"
#include "game/gameplay/line/create_line.h"
#include "game/leaderboard/messages/popup_no_internet.h"
#include "game/leaderboard/messages/popup_notification.h"
#include "game/leaderboard/ranking/country_view.h"
#include "game/leaderboard/ranking/e_country_code.h"
#include "game/leaderboard/ranking/popup_enter_name.h"
#include "game/leaderboard/ranking/popup_leaderboard.h"
#include "game/popups/menus/popup_daily_reward.h"
#include "game/popups/menus/popup_debug.h"
#include "game/popups/menus/popup_setting.h"
#include "game/popups/menus/popup_shop.h"
#include "game/popups/screens/popup_home.h"
#include "game/popups/screens/popup_in_game.h"
#include "game/popups/screens/popup_lose.h"
#include "game/popups/screens/popup_win.h"
#include "platform/device/screen.h"
#include "platform/render/render_pipeline.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_capture.h"
#include "platform/sdk/ads/max_sdk.h"
#include "platform/sdk/backend/playfab_testing.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/web/web_request.h"
#include "support/backend_test_support.h"
#include "tests/game/endtoend/game_fixture.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

std::uint32_t Pixel(const std::vector<std::uint8_t>& bytes, std::size_t i) {
  return static_cast<std::uint32_t>(bytes[i]) << 24 | static_cast<std::uint32_t>(bytes[i + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[i + 2]) << 8 | bytes[i + 3];
}

struct ColourStats {
  std::size_t distinct = 0;
  double largestShare = 0.0;  // the share of the pixels the most common colour covers
};

ColourStats Colours(const Engine::FrameImage& image) {
  const std::vector<std::uint8_t>& bytes = image.bytes();
  std::unordered_map<std::uint32_t, std::size_t> counts;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) ++counts[Pixel(bytes, i)];
  std::size_t largest = 0;
  for (const auto& [colour, count] : counts) largest = std::max(largest, count);
  const std::size_t pixels = bytes.size() / 4;
  return {counts.size(), pixels == 0 ? 1.0 : static_cast<double>(largest) / static_cast<double>(pixels)};
}

// The share of pixels whose colour differs between two images of one size.
double DifferingShare(const Engine::FrameImage& a, const Engine::FrameImage& b) {
  const std::vector<std::uint8_t>& x = a.bytes();
  const std::vector<std::uint8_t>& y = b.bytes();
  if (x.size() != y.size() || x.empty()) return 1.0;
  std::size_t differing = 0;
  for (std::size_t i = 0; i + 3 < x.size(); i += 4) differing += Pixel(x, i) != Pixel(y, i) ? 1 : 0;
  return static_cast<double>(differing) / static_cast<double>(x.size() / 4);
}

}  // namespace

class ScreenshotsTest : public GameFixture {
protected:
  ScreenshotsTest() {
    InitialiseAdsWithARewardedAd();
    // Anything that opens an SDL video device here gets the display-less driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::Screen::SetResolution(kWidth, kHeight);
    driver.SetScreenSize(kWidth, kHeight);
  }
  ~ScreenshotsTest() override { Engine::Screen::ResetSettings(); }

  // Draws the frame as it stands and keeps it under the name; saves it as PNG.
  void Shoot(const std::string& name) {
    Engine::FrameImage image = Engine::RenderPipeline::RenderToTarget(kWidth, kHeight);
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);
    const std::string file = name + ".png";
    EXPECT_TRUE(Engine::ScreenCapture::SavePng(image, (DataFolder() / file).string())) << name;
    if (const char* folder = std::getenv("ZELVANE_SHOTS_DIR"); folder != nullptr && *folder != '\0') {
      std::error_code ignored;
      std::filesystem::create_directories(folder, ignored);
      EXPECT_TRUE(Engine::ScreenCapture::SavePng(image, (std::filesystem::path(folder) / file).string())) << name;
    }
    shots_.emplace_back(name, std::move(image));
  }

  // The frame as it stands with every world renderer (level, character, line) switched off for the drawing.
  static Engine::FrameImage WithoutTheWorld(int width = kWidth, int height = kHeight) {
    std::vector<Engine::Renderer*> shown;
    for (Engine::Renderer* renderer : Engine::RenderPipeline::Renderers()) {
      if (renderer->enabled()) shown.push_back(renderer);
    }
    for (Engine::Renderer* renderer : shown) renderer->SetEnabled(false);
    Engine::FrameImage image = Engine::RenderPipeline::RenderToTarget(width, height);
    for (Engine::Renderer* renderer : shown) renderer->SetEnabled(true);
    return image;
  }

  // Every shot must carry a picture (a few colours for the plain ones, art for the others) and differ from the
  // other shots. Shots named as alike (one popup in two states, two popups of one layout) differ only where the
  // state or the words show, so they need to differ less.
  void ExpectDrawnAndDistinct(const std::unordered_set<std::string>& plainShots,
                              const std::set<std::pair<std::string, std::string>>& alikeShots = {}) {
    for (const auto& [name, image] : shots_) {
      const bool plain = plainShots.count(name) != 0;
      const ColourStats stats = Colours(image);
      EXPECT_GE(stats.distinct, plain ? 16u : 64u) << name << " is nearly blank";
      EXPECT_LT(stats.largestShare, plain ? 0.99 : 0.9) << name << " is mostly one flat colour";
    }
    for (std::size_t i = 0; i < shots_.size(); ++i) {
      for (std::size_t j = i + 1; j < shots_.size(); ++j) {
        const std::string& a = shots_[i].first;
        const std::string& b = shots_[j].first;
        const bool alike = alikeShots.count({a, b}) != 0 || alikeShots.count({b, a}) != 0;
        EXPECT_GT(DifferingShare(shots_[i].second, shots_[j].second), alike ? 0.003 : 0.05)
            << a << " and " << b << " look the same";
      }
    }
  }

  // Every shown part of the popup lies on the screen (a pixel of slack for rounding).
  static void ExpectOnScreen(const std::string& name, Engine::GameObject* popup) {
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    for (auto* rect : popup->GetComponentsInChildren<Engine::UI::RectTransform>()) {
      const Engine::Rect area = rect->WorldRect();
      EXPECT_TRUE(area.x >= -1.0f && area.y >= -1.0f && area.xMax() <= width + 1.0f && area.yMax() <= height + 1.0f)
          << rect->gameObject()->name() << " of " << name << " leaves the screen";
    }
  }

  // Every label below the root that shows text keeps it inside its rectangle: its lines (as wrapped, when it
  // wraps) within the height and, unwrapped, its widest line within the width.
  static void ExpectTextsFit(const std::string& name, Engine::GameObject* root) {
    for (Engine::UI::Text* text : root->GetComponentsInChildren<Engine::UI::Text>()) {
      if (text->text().empty() || !text->gameObject()->activeInHierarchy()) continue;
      const Engine::Rect area = text->GetComponent<Engine::UI::RectTransform>()->rect();
      const std::string label = "\"" + text->text() + "\" (" + text->gameObject()->name() + ") in " + name;
      EXPECT_LE(text->preferredHeight(), area.height + 1.0f) << label << " is cut off at the bottom";
      if (!text->wrapping()) {
        EXPECT_LE(text->preferredWidth(), area.width + 1.0f) << label << " overflows its width";
      }
    }
  }

  // The gameplay scene entered as the game does, waited until the home screen stands.
  GameManager* ReachHome() {
    GameManager* game = EnterGameplay();
    Seconds(1.0);
    EXPECT_TRUE(PlayerInput::IsOpen<PopupHome>());
    return game;
  }

  std::vector<std::pair<std::string, Engine::FrameImage>> shots_;
};

TEST_F(ScreenshotsTest, LoadingHomeInGameWinAndLoseScreensAreDrawnAndDistinct) {
  // The game starts at the loading scene, which lets the gameplay scene in once its bar is full.
  ASSERT_TRUE(Engine::SceneManager::LoadScene("LoadingScene").IsValid());
  Seconds(2.5);
  Shoot("loading");
  for (double t = 0.0; t < 20.0 && Engine::SceneManager::GetActiveScene().name() != Constant::GAMEPLAY_SCENE; t += kFrame)
    driver.Step(1, kFrame);
  GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr) << "the loading scene never let the gameplay scene in";
  driver.Step(2, kFrame);
  ASSERT_TRUE(PlayerInput::IsOpen<PopupHome>());
  Shoot("home");

  ASSERT_TRUE(player.Press(Child(PlayerInput::Screen<PopupHome>()->gameObject(), "Container/ButtonStart")));
  ASSERT_TRUE(PlayerInput::IsOpen<PopupInGame>());
  Seconds(0.5);
  Shoot("ingame");
  // The level itself must show on the in-game screen, not only the background and the HUD.
  EXPECT_GT(DifferingShare(shots_.back().second, WithoutTheWorld()), 0.002)
      << "the level's world objects are hidden on the in-game screen";
  // A shown tutorial hint must be wide enough to read as a line of text.
  for (Engine::UI::Text* text : Engine::Object::FindObjectsOfType<Engine::UI::Text>()) {
    if (text->text().rfind("Draw a line", 0) != 0) continue;
    auto* rect = text->GetComponent<Engine::UI::RectTransform>();
    EXPECT_GT(rect->WorldRect().width, kWidth / 2.0f) << "the hint \"" << text->text() << "\" is squeezed";
  }

  player.Draw(PlayerInput::LineFile("solutions/level_1.txt"));
  ASSERT_EQ(player.PlayUntilDecided(game), GameState::WinGame);
  Seconds(GameManager::WinPopupDelay + PopupWin::ContinueDelay + 0.2);
  ASSERT_TRUE(PlayerInput::IsOpen<PopupWin>());
  Shoot("win");

  ASSERT_TRUE(player.Press(PlayerInput::Screen<PopupWin>()->BtnTapToContinue.Get()));
  Seconds(PopupWin::NextLevelDelay + 0.1);
  ASSERT_EQ(game->GameState, GameState::PlayingGame);
  player.Draw(PlayerInput::LineFile("solutions/level_1_fall_off.txt"));
  ASSERT_EQ(player.PlayUntilDecided(game), GameState::LoseGame);
  Seconds(GameManager::LosePopupDelay + 0.5);
  ASSERT_TRUE(PlayerInput::IsOpen<PopupLose>());
  Shoot("lose");

  ExpectDrawnAndDistinct({"loading"});
}

// Three of the later levels in play, each started from its own stored progress and shot with the character on
// its way along the level's solution: the HUD names the level being played, the level's world shows, and the
// solution drawn through the real input still wins.
class LaterLevelScreenshotsTest : public ScreenshotsTest, public ::testing::WithParamInterface<int> {};

TEST_P(LaterLevelScreenshotsTest, IsDrawnInPlay) {
  const int level = GetParam();
  const std::string name = "level_" + std::to_string(level);
  Data::SetCurrentLevel(level);
  GameManager* game = ReachHome();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(player.Press(Child(PlayerInput::Screen<PopupHome>()->gameObject(), "Container/ButtonStart")));
  ASSERT_TRUE(PlayerInput::IsOpen<PopupInGame>());
  EXPECT_EQ(PlayerInput::Screen<PopupInGame>()->LevelText->text(), "Level " + std::to_string(level));
  EXPECT_EQ(PlayerInput::LevelName(game), "Level " + std::to_string(level));
  Seconds(0.5);
  player.Draw(PlayerInput::LineFile("solutions/" + name + ".txt"));
  Seconds(2.5);
  ASSERT_EQ(game->GameState, GameState::PlayingGame);
  Shoot(name);
  EXPECT_GT(DifferingShare(shots_.back().second, WithoutTheWorld()), 0.02) << name << ": the level hardly shows";
  ExpectDrawnAndDistinct({});
  EXPECT_EQ(player.PlayUntilDecided(game), GameState::WinGame);
}

INSTANTIATE_TEST_SUITE_P(NewLevels, LaterLevelScreenshotsTest, ::testing::Values(22, 30, 36));

// Every menu of the home screen as the player opens it with its button, and the two message popups of the
// leaderboard screens, each drawn over the home screen.
TEST_F(ScreenshotsTest, MenusAndMessagePopupsAreDrawnAndDistinct) {
  Data::SetIsTesting(true);  // shows the developer buttons that open the debug and ad-choice popups
  ASSERT_NE(ReachHome(), nullptr);
  Engine::GameObject* home = PlayerInput::Screen<PopupHome>()->gameObject();

  // Opens a menu with its home button, shoots it once its opening motion has ended, closes it with its close button.
  auto shootMenu = [&](const std::string& name, const char* button, auto* popup) {
    ASSERT_NE(popup, nullptr) << name;
    ASSERT_TRUE(player.Press(Child(home, button))) << name;
    Seconds(1.0);
    ASSERT_TRUE(popup->isActiveAndEnabled()) << name << " did not open";
    ExpectOnScreen(name, popup->gameObject());
    Shoot(name);
  };
  auto close = [&](const std::string& name, auto* popup) {
    ASSERT_TRUE(player.Press(Child(popup->gameObject(), "Container/Panel/ButtonClose"))) << name;
    Seconds(0.5);
    ASSERT_FALSE(popup->isActiveAndEnabled()) << name << " did not close";
  };

  auto* daily = PlayerInput::Screen<PopupDailyReward>();
  shootMenu("daily_reward", "Container/ButtonDailyReward", daily);
  ASSERT_TRUE(player.Press(daily->BtnClaim.Get()));
  Seconds(2.0);  // the claimed coins fly to the coin bar
  Shoot("daily_reward_claimed");
  close("daily_reward", daily);

  auto* shop = PlayerInput::Screen<PopupShop>();
  shootMenu("shop", "Container/ButtonShop", shop);
  close("shop", shop);

  auto* settings = PlayerInput::Screen<PopupSetting>();
  shootMenu("settings", "Container/ButtonSetting", settings);
  ASSERT_TRUE(player.Press(Child(settings->gameObject(), "Container/Panel/Music/Switch")));
  Seconds(1.0);
  Shoot("settings_music_off");
  ASSERT_TRUE(player.Press(Child(settings->gameObject(), "Container/Panel/Music/Switch")));
  Seconds(1.0);
  close("settings", settings);

  auto* debug = PlayerInput::Screen<PopupDebug>();
  shootMenu("debug", "Container/Developer/ButtonDebug", debug);
  close("debug", debug);

  auto* ads = PlayerInput::Screen<PopupAds>();
  shootMenu("ads", "Container/Developer/ButtonTestAds", ads);
  close("ads", ads);

  PopupController* popups = PopupController::Instance();
  popups->Show<PopupNoInternet>();
  Seconds(1.0);
  ExpectOnScreen("no_internet", popups->Get<PopupNoInternet>()->gameObject());
  Shoot("no_internet");
  ASSERT_TRUE(player.Press(Child(popups->Get<PopupNoInternet>()->gameObject(), "Container/Panel/ButtonOk")));
  Seconds(0.5);

  auto* notification = popups->Get<PopupNotification>();
  popups->Show<PopupNotification>();
  notification->Message("Login failed.\nError code: ServiceUnavailable\nPlease try again later!");
  Seconds(1.0);
  ExpectOnScreen("notification", notification->gameObject());
  Shoot("notification");
  ASSERT_TRUE(player.Press(Child(notification->gameObject(), "Container/Panel/ButtonOk")));
  Seconds(0.5);
  EXPECT_FALSE(notification->isActiveAndEnabled());

  ExpectDrawnAndDistinct({}, {{"daily_reward", "daily_reward_claimed"},
                              {"settings", "settings_music_off"},
                              {"no_internet", "notification"}});
}

// The online leaderboard as a player first meets it: RANKING on the home screen, then the name and country popup
// (name typed, the country list folded out and a country picked), then the ranking popup over a seeded board on
// both of its tabs; and, without a connection, the no-connection popup.
class LeaderboardScreenshotsTest : public ScreenshotsTest {
protected:
  LeaderboardScreenshotsTest() { ForgetTheBackend(); }
  ~LeaderboardScreenshotsTest() override {
    Engine::WebRequest::ClearScripts();
    ForgetTheBackend();
    Zelvane::GameService::LoginResultModel::Init("", std::nullopt, "", false);
  }

  // The backend as a new process sees it (earlier cases' home screens were freed still subscribed to it).
  static void ForgetTheBackend() { TestSupport::ResetBackend(); }
  static void ScriptConnection(bool online) { TestSupport::ScriptConnection(online); }

  // Players already on the board, best first, each with the stored country record the rows read their flag from.
  static void SeedBoard(const std::vector<std::pair<std::string, std::string>>& namesAndCountries) {
    int score = 420;
    for (const auto& [name, country] : namesAndCountries) {
      Sdk::SeededPlayer player;
      player.CustomId = "seed-" + name;
      player.DisplayName = name;
      player.CountryCode = country;
      player.Statistics = {{"RANK_LEVEL", score}, {"RANK_LEVEL_" + country, score}};
      player.UserData["__internal_config"] = {"{\"countryCode\":\"" + country + "\"}",
                                              Sdk::UserDataPermission::Public};
      Sdk::PlayFabTesting::SeedPlayer(player);
      score -= 37;
    }
  }

};

TEST_F(LeaderboardScreenshotsTest, NameEntryCountryPickerAndBothRankingTabsAreDrawnAndReadable) {
  SeedBoard({{"Mira", "VC"}, {"Kenji", "JP"}, {"Oskar", "SE"}, {"Lucia", "VC"}, {"Amara", "NG"},
             {"Tomasz", "PL"}, {"Ines", "VC"}, {"Rafael", "BR"}});
  Sdk::PlayFabTesting::SetLoginCountry(std::string("US"));
  ScriptConnection(true);
  ASSERT_NE(ReachHome(), nullptr);
  PopupController* popups = PopupController::Instance();
  Engine::GameObject* home = PlayerInput::Screen<PopupHome>()->gameObject();

  // A player who never set a name gets the name popup.
  ASSERT_TRUE(player.Press(Child(home, "Container/ButtonLeaderboard")));
  Seconds(1.5);
  auto* enterName = popups->Get<PopupEnterName>();
  ASSERT_TRUE(enterName->isActiveAndEnabled()) << "RANKING did not open the name popup";
  ExpectOnScreen("enter_name", enterName->gameObject());
  ExpectTextsFit("enter_name", enterName->gameObject());
  Shoot("enter_name");

  ASSERT_TRUE(player.Press(enterName->ipfEnterName->gameObject()));
  Engine::UI::TextInput::Queue("Zoe Wanderer");
  player.Frames(2);
  EXPECT_EQ(enterName->ipfEnterName->text(), "Zoe Wanderer");

  // The country list folds out; the player drags it down to the country with the longest name and picks it.
  ASSERT_TRUE(player.Press(enterName->btnCountry->gameObject()));
  Seconds(1.0);
  ASSERT_TRUE(enterName->selectCountryPopup->gameObject()->activeSelf());
  Shoot("country_list");
  const std::string wanted = "Country_VC";
  const Engine::Rect list = enterName->selectCountryPopup->WorldRect();
  const Engine::Vector2 low{list.x + list.width / 2.0f, list.y + list.height * 0.2f};
  const Engine::Vector2 high{list.x + list.width / 2.0f, list.y + list.height * 0.8f};
  auto visibleCell = [&]() -> Engine::GameObject* {
    for (Engine::UI::CellView* cell : enterName->scroller->activeCellViews()) {
      if (cell->gameObject()->name() != wanted) continue;
      const Engine::Rect area = cell->GetComponent<Engine::UI::RectTransform>()->WorldRect();
      const float middle = area.y + area.height / 2.0f;
      if (middle > list.y + area.height && middle < list.y + list.height - area.height) return cell->gameObject();
    }
    return nullptr;
  };
  for (int swipe = 0; swipe < 200 && visibleCell() == nullptr; ++swipe) player.Drag(low, high);
  Engine::GameObject* cell = visibleCell();
  ASSERT_NE(cell, nullptr) << wanted << " never scrolled into view";
  ExpectTextsFit("country_list", enterName->selectCountryPopup->gameObject());
  Shoot("country_list_scrolled");
  ASSERT_TRUE(player.Press(cell));
  Seconds(1.5);  // the highlight grows, then the list folds away
  EXPECT_FALSE(enterName->selectCountryPopup->gameObject()->activeSelf());
  EXPECT_EQ(enterName->SelectedCountry(), "VC");
  ExpectOnScreen("enter_name_filled", enterName->gameObject());
  ExpectTextsFit("enter_name_filled", enterName->gameObject());
  Shoot("enter_name_filled");

  // OK stores the name and country and hands over to the ranking popup with the seeded players.
  ASSERT_TRUE(player.Press(enterName->btnOk->gameObject()));
  Seconds(3.0);
  auto* ranking = popups->Get<PopupLeaderboard>();
  ASSERT_TRUE(ranking->isActiveAndEnabled()) << "OK did not open the ranking popup";
  EXPECT_FALSE(enterName->isActiveAndEnabled());
  EXPECT_TRUE(ranking->content->activeSelf());
  EXPECT_EQ(ranking->txtName->text(), "Zoe Wanderer");
  ExpectOnScreen("ranking_world", ranking->gameObject());
  ExpectTextsFit("ranking_world", ranking->gameObject());
  Shoot("ranking_world");

  ASSERT_TRUE(player.Press(ranking->btnCountry->gameObject()));
  Seconds(3.0);
  EXPECT_TRUE(ranking->content->activeSelf());
  EXPECT_EQ(ranking->currentTab, ELeaderboardTab::Country);
  ExpectOnScreen("ranking_country", ranking->gameObject());
  ExpectTextsFit("ranking_country", ranking->gameObject());
  Shoot("ranking_country");

  ExpectDrawnAndDistinct({}, {{"enter_name", "enter_name_filled"},
                              {"country_list", "country_list_scrolled"},
                              {"ranking_world", "ranking_country"}});
}

TEST_F(LeaderboardScreenshotsTest, RankingWithoutAConnectionShowsTheNoConnectionPopup) {
  ScriptConnection(false);
  ASSERT_NE(ReachHome(), nullptr);
  ASSERT_TRUE(player.Press(Child(PlayerInput::Screen<PopupHome>()->gameObject(), "Container/ButtonLeaderboard")));
  Seconds(1.5);
  auto* noInternet = PlayerInput::Screen<PopupNoInternet>();
  ASSERT_TRUE(noInternet->isActiveAndEnabled()) << "no connection did not show the no-connection popup";
  EXPECT_FALSE(PlayerInput::IsOpen<PopupEnterName>());
  EXPECT_FALSE(PlayerInput::IsOpen<PopupLeaderboard>());
  ExpectOnScreen("ranking_no_internet", noInternet->gameObject());
  ExpectTextsFit("ranking_no_internet", noInternet->gameObject());
  Shoot("ranking_no_internet");
  ExpectDrawnAndDistinct({});
}

// The screens a player meets at every supported window shape: the home screen shows nothing of the level behind
// it, the tutorial panels keep clear of the skip button and fit their texts, the rewarded ad's texts fit the
// window, and after Home from level 2 its tutorial panel does not show over the home screen.
class ScreenSizesTest : public ScreenshotsTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
  ScreenSizesTest() : width_(GetParam().first), height_(GetParam().second) {
    Engine::Screen::SetResolution(width_, height_);
    driver.SetScreenSize(width_, height_);
    Sdk::MaxSdkTesting::SetCountdownSeconds(1.0f);
  }
  std::string Name(const std::string& screen) const {
    return screen + "_" + std::to_string(width_) + "x" + std::to_string(height_);
  }
  Engine::FrameImage Render(const std::string& screen) {
    Engine::FrameImage image = Engine::RenderPipeline::RenderToTarget(width_, height_);
    EXPECT_TRUE(Engine::ScreenCapture::SavePng(image, (DataFolder() / (Name(screen) + ".png")).string()));
    if (const char* folder = std::getenv("ZELVANE_SHOTS_DIR"); folder != nullptr && *folder != '\0') {
      std::filesystem::create_directories(folder);
      EXPECT_TRUE(Engine::ScreenCapture::SavePng(image, (std::filesystem::path(folder) / (Name(screen) + ".png")).string()));
    }
    return image;
  }
  // The level's own tutorial panel is shown, clear of the skip button, with its text inside it.
  static Engine::GameObject* TutorialPanel(std::size_t index) {
    CreateLine* drawer = Engine::Object::FindObjectOfType<CreateLine>();
    if (drawer == nullptr || index >= drawer->turtorials.size() || !drawer->turtorials[index]) return nullptr;
    return drawer->turtorials[index]->Turto.Get();
  }
  void ExpectTutorialClearOfTheHud(const std::string& screen, std::size_t index) {
    Engine::GameObject* panel = TutorialPanel(index);
    ASSERT_NE(panel, nullptr) << screen;
    ASSERT_TRUE(panel->activeInHierarchy()) << screen << ": the tutorial panel is not shown";
    Engine::GameObject* skip = Child(PlayerInput::Screen<PopupInGame>()->gameObject(), "Container/ButtonSkip");
    ASSERT_NE(skip, nullptr);
    const Engine::Rect a = panel->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    const Engine::Rect b = skip->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    EXPECT_FALSE(overlap) << Name(screen) << ": the tutorial panel overlaps the skip button";
    ExpectOnScreen(Name(screen), panel);
    ExpectTextsFit(Name(screen), panel);
  }
  // No bright (text) pixel on the outermost columns: a line wider than the window is cut there.
  void ExpectNothingCutAtTheSides(const std::string& screen, const Engine::FrameImage& image) {
    const std::vector<std::uint8_t>& bytes = image.bytes();
    for (int y = 0; y < height_; ++y) {
      for (int x : {0, 1, width_ - 2, width_ - 1}) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
        ASSERT_LT(std::max({bytes[i], bytes[i + 1], bytes[i + 2]}), 160) << Name(screen) << ": text cut at x " << x << ", y " << y;
      }
    }
  }

  int width_;
  int height_;
};

TEST_P(ScreenSizesTest, HomeTutorialsAndTheRewardedAdFitTheWindow) {
  Data::SetIsTesting(false);
  GameManager* game = ReachHome();
  ASSERT_NE(game, nullptr);
  Engine::GameObject* home = PlayerInput::Screen<PopupHome>()->gameObject();
  ExpectOnScreen(Name("home"), Child(home, "Container"));
  EXPECT_EQ(DifferingShare(Render("home"), WithoutTheWorld(width_, height_)), 0.0) << "the level shows through home";

  ASSERT_TRUE(player.Press(Child(home, "Container/ButtonStart")));
  Seconds(0.5);
  ExpectTutorialClearOfTheHud("level_1", 0);
  Render("level_1");

  // Skip for a rewarded ad: its texts, counting down and then asking for the closing tap, fit the window.
  ASSERT_TRUE(player.Press(Child(PlayerInput::Screen<PopupInGame>()->gameObject(), "Container/ButtonSkip")));
  ASSERT_TRUE(Sdk::MaxSdkTesting::ShowingFullScreenAd().has_value());
  Seconds(0.2);
  ExpectNothingCutAtTheSides("rewarded_ad", Render("rewarded_ad"));
  Seconds(1.2);
  ExpectNothingCutAtTheSides("rewarded_ad_earned", Render("rewarded_ad_earned"));
  driver.Tap(static_cast<float>(width_) / 2.0f, static_cast<float>(height_) / 2.0f);
  Seconds(0.5);
  ASSERT_FALSE(Sdk::MaxSdkTesting::ShowingFullScreenAd().has_value());
  ASSERT_EQ(Data::CurrentLevel(), 2) << "the watched ad skips to level 2";
  ExpectTutorialClearOfTheHud("level_2", 1);

  // Home from level 2: only the home screen shows, not the level's tutorial panel nor its objects.
  ASSERT_TRUE(player.Press(Child(PlayerInput::Screen<PopupInGame>()->gameObject(), "Container/TopBar/ButtonHome")));
  Seconds(1.0);
  ASSERT_TRUE(PlayerInput::IsOpen<PopupHome>());
  const Engine::FrameImage shown = Render("home_from_level_2");
  EXPECT_EQ(DifferingShare(shown, WithoutTheWorld(width_, height_)), 0.0) << "level 2 shows through home";
  Engine::GameObject* panel = TutorialPanel(1);
  ASSERT_NE(panel, nullptr);
  const bool wasShown = panel->activeSelf();
  panel->SetActive(false);
  EXPECT_EQ(DifferingShare(shown, Engine::RenderPipeline::RenderToTarget(width_, height_)), 0.0)
      << "the tutorial panel shows over the home screen";
  panel->SetActive(wasShown);
}

// Phone shapes from narrow to squat, the default window, and a landscape desktop window.
INSTANTIATE_TEST_SUITE_P(WindowSizes, ScreenSizesTest,
                         testing::Values(std::pair{540, 960}, std::pair{360, 640}, std::pair{720, 1280},
                                         std::pair{1080, 2340}, std::pair{600, 900}, std::pair{768, 1024},
                                         std::pair{1280, 720}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
