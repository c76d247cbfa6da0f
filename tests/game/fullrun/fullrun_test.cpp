// The game as the program runs it, headless: the framework's load-time hooks and the first scene of the build list
// over a real preference-store file in the test's own data folder, the loading scene into the gameplay scene, the
// first level won through the real input path and collected, then the quit with its error log and save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/foundation/runtime/device_log_tracking.h"
#include "framework/foundation/runtime/runtime_helper.h"
#include "framework/foundation/storage/data.h"
#include "framework/services/ads/advertising.h"
#include "framework/services/ads/applovin_ad_client.h"
#include "framework/services/notifications/notification_console.h"
#include "framework/services/startup/runtime_manager.h"
#include "game/data/config_controller.h"
#include "game/data/data.h"
#include "game/gameplay/core/event_controller.h"
#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/gameplay/levelcheck/level_check.h"
#include "game/popups/popup_controller.h"
#include "game/popups/screens/popup_home.h"
#include "game/popups/screens/popup_in_game.h"
#include "game/popups/screens/popup_win.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/analytics/firebase_manager.h"
#include "game/services/loading/loading_controller.h"
#include "game/setup/game_setup.h"
#include "platform/anim/tween/tween.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/runtime_initialize.h"
#include "platform/assets/scene_manager.h"
#include "platform/async/async_runtime.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/log/log_capture.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/sdk/ads/max_sdk.h"
#include "platform/sdk/analytics/analytics.h"
#include "platform/sdk/attribution/attribution.h"
#include "platform/sdk/notifications/local_notifications.h"
#include "platform/sdk/remote_config/remote_config.h"
#include "platform/system/clock.h"
#include "platform/system/datetime.h"
#include "platform/system/timezone.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "framework/startup/startup_fixture.h"
#include "support/player_input.h"
#include "support/store_damage.h"
#include "support/test_data_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;  // the program's headless frame
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

// Every static of the framework, the services and the game back to a fresh process.
void ResetProcessState() {
  StartupTesting::ResetFramework();
  AdsManager::ResetForTests();
  FirebaseManager::ResetForTests();
  Sdk::AnalyticsTesting::Reset();
  Sdk::AttributionTesting::Reset();
  Sdk::RemoteConfigTesting::Restart();
  Engine::AsyncRuntime::Reset();
  Engine::SceneManager::Reset();
  EventDispatcher::RemoveAllListeners();
  EventController::ClearAll();
  ConfigController::ResetPublished();
  Tweening::Reset();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One run of the program, from its start-up to its quit, in a data folder of the test's own.
class FullRunTest : public testing::Test {
protected:
  FullRunTest() {
    Engine::Debug::SetQuiet(true);
    ResetProcessState();
    // The ad stand-in keeps its defaults (callbacks from a worker thread), as the program has it.
    Sdk::AnalyticsTesting::SetWriteToFile(false);
    Sdk::AttributionTesting::SetWriteToFile(false);

    // What the program's main does before the first scene: data folder, store file, assets, types, screen.
    fs::create_directories(data.path());
    Engine::PlayerPrefs::Open(StorePath());
    Engine::AssetPaths::SetRoot(ZELVANE_ASSETS_DIR);
    Engine::Application::SetAssetsRoot(ZELVANE_ASSETS_DIR);
    GameSetup::RegisterAllTypes();
    GameSetup::ConfigureEngine();
    Engine::Screen::SetResolution(kScreenWidth, kScreenHeight);
    driver.SetScreenSize(kScreenWidth, kScreenHeight);
  }
  ~FullRunTest() override {
    ResetProcessState();
    Engine::PlayerPrefs::Close();
    Engine::Screen::ResetSettings();
  }

  fs::path StorePath() const { return data.path() / "prefs.sqlite3"; }
  fs::path UserLogs() const { return data.path() / "userlogs"; }

  // The program's start: load-time hooks, then build index 0.
  static void StartLikeTheProgram() {
    GameSetup::RegisterLoadHooks();
    ASSERT_TRUE(Engine::StartFirstScene());
  }

  static bool InGameplay() { return Engine::SceneManager::GetActiveScene().name() == "GamePlayScene"; }

  // Steps until the gameplay scene is active, keeping each distinct text the loading label showed.
  std::vector<std::string> RunLoadingScene(double limitSeconds = 30.0) {
    std::vector<std::string> labels;
    for (double t = 0.0; t < limitSeconds && !InGameplay(); t += kFrame) {
      driver.Step(1, kFrame);
      if (auto* loading = Engine::Object::FindObjectOfType<LoadingController>()) {
        if (Engine::UI::Text* label = loading->LoadingText.Get())
          if (labels.empty() || labels.back() != label->text()) labels.push_back(label->text());
      }
    }
    return labels;
  }

  void Seconds(double seconds) { driver.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

  // From the home screen: level 1 started with its button, won with its stored solution, the win popup
  // collected plainly, and level 2 started by itself.
  void WinLevelOneAndStartLevelTwo() {
    // Home: level 1 waits behind it until the start button is pressed.
    driver.Step(1, kFrame);
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Data::CurrentLevel(), 1) << "a new player starts at level 1";
    ASSERT_TRUE(PlayerInput::IsOpen<PopupHome>());
    EXPECT_EQ(game->GameState, GameState::PrepareGame);
    EXPECT_EQ(PlayerInput::LevelName(game), "Level 1");
    Engine::Transform* start = PlayerInput::Screen<PopupHome>()->transform()->Find("Container/ButtonStart");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(player.Press(start->gameObject()));
    EXPECT_FALSE(PlayerInput::IsOpen<PopupHome>());
    ASSERT_TRUE(PlayerInput::IsOpen<PopupInGame>());
    ASSERT_EQ(game->GameState, GameState::PlayingGame);

    // Level 1 won with its stored solution: the next level is stored at the win and the win popup follows.
    player.Draw(PlayerInput::LineFile("solutions/level_1.txt"));
    if (HasFatalFailure()) return;
    ASSERT_EQ(player.PlayUntilDecided(game), GameState::WinGame);
    EXPECT_EQ(Data::CurrentLevel(), 2);
    Seconds(GameManager::WinPopupDelay + 0.1);
    ASSERT_TRUE(PlayerInput::IsOpen<PopupWin>());
    Seconds(PopupWin::ContinueDelay + 0.1);
    PopupWin* win = PlayerInput::Screen<PopupWin>();
    ASSERT_TRUE(win->BtnTapToContinue->activeInHierarchy());

    // Collected plainly: the coins are paid and level 2 starts by itself.
    ASSERT_TRUE(player.Press(win->BtnTapToContinue.Get()));
    EXPECT_GT(Data::CurrencyTotal(), 0);
    Seconds(PopupWin::NextLevelDelay + 0.1);
    EXPECT_FALSE(PlayerInput::IsOpen<PopupWin>());
    ASSERT_TRUE(PlayerInput::IsOpen<PopupInGame>());
    EXPECT_EQ(game->GameState, GameState::PlayingGame);
    EXPECT_EQ(PlayerInput::LevelName(game), "Level 2");
    EXPECT_EQ(PlayerInput::Screen<PopupInGame>()->LevelText->text(), "Level 2");
  }

  void PlayThroughADamagedStore(bool damagedWhilePlaying);

  void ExpectNoErrorLogged() {
    for (const Engine::CapturedLog& line : log.Entries()) {
      EXPECT_NE(line.type, Engine::LogType::Error) << line.message;
      EXPECT_NE(line.type, Engine::LogType::Exception) << line.message;
    }
  }

  // 18 December 2024, 10:20:30 local time, in a zone two hours ahead of UTC: the quit's folder is fixed.
  System::LocalTimeZoneScope zone{System::TimeZoneInfo::CreateFixed(System::TimeSpan::FromHours(2), "Test+2")};
  System::ManualClockScope clock{
      System::DateTime(System::DateTime(2024, 12, 18, 10, 20, 30).Ticks() - System::TimeSpan::FromHours(2).Ticks())};
  TestDataDir data{"fullrun"};
  Engine::HeadlessDriver driver;
  PlayerInput player{driver, kFrame};
  Engine::LogCapture log;
};

// The label's percentages, in the order shown; -1 for a text that is not "Loading... <n>%".
std::vector<int> Percentages(const std::vector<std::string>& labels) {
  std::vector<int> values;
  for (const std::string& text : labels) {
    const std::string prefix = "Loading... ";
    int value = -1;
    if (text.rfind(prefix, 0) == 0 && text.size() > prefix.size() + 1 && text.back() == '%') {
      const std::string digits = text.substr(prefix.size(), text.size() - prefix.size() - 1);
      if (digits.find_first_not_of("0123456789") == std::string::npos) value = std::stoi(digits);
    }
    values.push_back(value);
  }
  return values;
}

TEST_F(FullRunTest, FromTheLoadingSceneToAWonFirstLevelThenQuit) {
  StartLikeTheProgram();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "LoadingScene");
  EXPECT_TRUE(Zelvane::RuntimeManager::IsInitialized()) << "the framework starts right after the first scene loads";
  EXPECT_TRUE(fs::is_regular_file(data.path() / "masterdata_0.data")) << "the save file is created at start-up";

  // Loading: the label counts up from 0 to 100, then the gameplay scene takes over.
  const std::vector<std::string> labels = RunLoadingScene();
  ASSERT_TRUE(InGameplay()) << "the loading scene never let the gameplay scene in";
  EXPECT_TRUE(AdsManager::IsInitialized());
  EXPECT_TRUE(FirebaseManager::IsInitialized);
  const std::vector<int> shown = Percentages(labels);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.front(), 0) << labels.front();
  EXPECT_EQ(shown.back(), 100) << labels.back();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_GE(shown[i], 0) << "not a loading label: \"" << labels[i] << "\"";
    if (i > 0) {
      EXPECT_GT(shown[i], shown[i - 1]) << "the percentage went back at \"" << labels[i] << "\"";
    }
  }
  EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "Loading goes on without"))
      << "every service reported before the wait limit";

  WinLevelOneAndStartLevelTwo();
  if (HasFatalFailure()) return;

  // The quit: a run without errors leaves no error log; the save file stays in the data folder.
  ExpectNoErrorLogged();
  Engine::FrameLoop::Quit();
  EXPECT_FALSE(fs::exists(UserLogs()));
  EXPECT_TRUE(fs::is_regular_file(data.path() / "masterdata_0.data"));

  // What the next start reads from the store file.
  Engine::PlayerPrefs::Save();
  Engine::PlayerPrefs::Close();
  Engine::PlayerPrefs::Open(StorePath());
  EXPECT_EQ(Data::CurrentLevel(), 2);
}

TEST_F(FullRunTest, AnErrorDuringTheRunIsWrittenToTheErrorLogAtQuit) {
  // A folder left by an older run, four days before this one, is removed by the quit.
  fs::create_directories(UserLogs() / "14122024" / "090000");
  std::ofstream(UserLogs() / "14122024" / "090000" / "logs.txt") << "old\n";

  StartLikeTheProgram();
  if (HasFatalFailure()) return;
  RunLoadingScene();
  ASSERT_TRUE(InGameplay());
  Engine::Debug::LogError("failed during play");
  driver.Step(1, kFrame);
  Engine::FrameLoop::Quit();

  EXPECT_EQ(ReadFile(UserLogs() / "18122024" / "102030" / "logs.txt"), "failed during play\n\n");
  EXPECT_FALSE(fs::exists(UserLogs() / "14122024"));
}

TEST_F(FullRunTest, GoingToTheBackgroundLeavesTheDailyReminderAndComingBackClearsIt) {
  StartLikeTheProgram();
  if (HasFatalFailure()) return;
  RunLoadingScene();
  ASSERT_TRUE(InGameplay());
  driver.Step(2, kFrame);

  // The reminders were set up by the first scene and outlived its unloading.
  auto* console = Engine::Object::FindObjectOfType<Zelvane::Notification::NotificationConsole>();
  ASSERT_NE(console, nullptr) << "no notification console in the running game";
  EXPECT_EQ(console->gameObject()->scene().name(), "DontDestroyOnLoad");
  Sdk::LocalNotificationsManager* manager = console->Manager();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->Initialized());
  EXPECT_TRUE(manager->PendingNotifications().empty()) << "nothing is pending while the game is in front";

  Engine::FrameLoop::Background();
  const auto pending = manager->PendingNotifications();
  ASSERT_EQ(pending.size(), 1u);
  const Sdk::LocalNotification& reminder = *pending[0]->Notification();
  EXPECT_EQ(reminder.Group(), "channel_repeat");
  EXPECT_EQ(*reminder.DeliveryTime(), System::DateTime::Now().AddMinutes(1440));
  const auto* repeating = dynamic_cast<const Sdk::AndroidLocalNotification*>(&reminder);
  ASSERT_NE(repeating, nullptr);
  EXPECT_EQ(repeating->RepeatInterval(), System::TimeSpan::FromMinutes(1440));
  bool oneOfItsTexts = false;
  for (const auto& text : console->structures.at(0).datas)
    oneOfItsTexts |= !text.title.empty() && text.title == reminder.Title() && text.message == reminder.Body();
  EXPECT_TRUE(oneOfItsTexts) << "\"" << reminder.Title() << "\" is not a text of the daily reminder";

  Engine::FrameLoop::Foreground();
  EXPECT_TRUE(manager->PendingNotifications().empty());
  EXPECT_TRUE(manager->ShownNotifications().empty());
  ExpectNoErrorLogged();
}

// A store file whose header is intact but whose body is damaged: the game moves it aside, says so on the console
// and in the run's error log, and plays on with a new store: the win, its popup and the next level, all kept.
void FullRunTest::PlayThroughADamagedStore(bool damagedWhilePlaying) {
  if (!damagedWhilePlaying) {
    Engine::PlayerPrefs::SetInt("an earlier run's value", 1);
    Engine::PlayerPrefs::Close();
    TestSupport::OverwriteStorePage(StorePath(), 2);
    Engine::PlayerPrefs::Open(StorePath());
  }
  StartLikeTheProgram();
  if (HasFatalFailure()) return;
  RunLoadingScene();
  ASSERT_TRUE(InGameplay());
  if (damagedWhilePlaying) {
    Engine::PlayerPrefs::Save();
    TestSupport::OverwriteStorePage(StorePath(), 2);
    // A new wal-index makes the store read the damaged file again instead of its cached pages.
    std::ofstream(StorePath().string() + "-shm", std::ios::binary | std::ios::trunc) << std::string(32768, '\0');
  }
  WinLevelOneAndStartLevelTwo();
  if (HasFatalFailure()) return;

  const std::string aside = StorePath().string() + ".damaged-1";
  EXPECT_TRUE(fs::exists(aside));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, aside)) << "the console names the kept copy";
  const int coins = Data::CurrencyTotal();
  Engine::FrameLoop::Quit();
  EXPECT_NE(ReadFile(UserLogs() / "18122024" / "102030" / "logs.txt").find(aside), std::string::npos)
      << "the run's error log names the kept copy";

  // The next start reads the progress of this run.
  Engine::PlayerPrefs::Close();
  Engine::PlayerPrefs::Open(StorePath());
  EXPECT_EQ(Data::CurrentLevel(), 2);
  EXPECT_EQ(Data::CurrencyTotal(), coins);
}

TEST_F(FullRunTest, AStoreDamagedBeforeTheStartIsReplacedAndTheGameGoesOnThroughAWin) {
  PlayThroughADamagedStore(false);
}

TEST_F(FullRunTest, AStoreDamagedWhilePlayingIsReplacedAndTheGameGoesOnThroughAWin) {
  PlayThroughADamagedStore(true);
}

}  // namespace
