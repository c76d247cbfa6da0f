// The level checker's replay.
#include "game/gameplay/levelcheck/level_check.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "game/data/config_controller.h"
#include "game/data/constant.h"
#include "game/data/data.h"
#include "game/gameplay/creatures/game_link.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/gameplay/line/hint_file.h"
#include "framework/services/ads/advertising.h"
#include "game/services/ads/ads_manager.h"
#include "game/setup/game_setup.h"
#include "platform/anim/tween/tween.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/device/application.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"

namespace LevelCheck {

namespace {

bool Decided(const GameManager* manager) {
  return manager != nullptr && (manager->GameState == GameState::WinGame || manager->GameState == GameState::LoseGame);
}

// Restores the global switches the replay changes, whatever way it ends.
struct EngineSession {
  explicit EngineSession(bool quiet) : wasQuiet(Engine::Debug::Quiet()), assetsRoot(Engine::Application::assetsRoot()) {
    Engine::Debug::SetQuiet(quiet);
    Engine::PlayerPrefs::OpenInMemory();
  }
  ~EngineSession() {
    GameLink::SetPlayingProbe({});
    ConfigController::ResetPublished();
    Tweening::Reset();
    Zelvane::Monetization::Advertising::ResetForTests();
    AdsManager::ResetForTests();
    Engine::Resources::ClearCache();
    Engine::SceneManager::Reset();
    Engine::PlayerPrefs::Close();
    Engine::Debug::SetQuiet(wasQuiet);
    Engine::Application::SetAssetsRoot(assetsRoot);
  }
  bool wasQuiet;
  std::filesystem::path assetsRoot;
};

}  // namespace

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Win: return "Win";
    case Outcome::Lose: return "Lose";
    case Outcome::Timeout: return "Timeout";
    case Outcome::Error: return "Error";
  }
  return "Error";
}

std::optional<std::vector<Engine::Vector2>> ReadLineFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // A line file is read strictly: any bad number could change the line that is played.
  HintFile::LineFile file = HintFile::ReadLines(HintFile::SplitLines(text.str()), path);
  if (!file.problems.empty()) {
    if (error != nullptr) *error = file.Summary();
    return std::nullopt;
  }
  for (HintFile::ParsedLine& line : file.lines) {
    if (line.points.size() >= 2) return std::move(line.points);
  }
  if (error != nullptr) *error = path + " holds no line of two points or more";
  return std::nullopt;
}

std::string SolutionFile(const std::string& solutionsFolder, int level) {
  return (std::filesystem::path(solutionsFolder) / ("level_" + std::to_string(level) + ".txt")).string();
}

std::vector<int> AvailableLevels(const std::string& assetsRoot) {
  std::vector<int> levels;
  const std::filesystem::path folder = std::filesystem::path(assetsRoot) / "Resources" / "Levels";
  std::error_code code;
  const std::regex name(R"(Level ([1-9][0-9]{0,5})\.json)");
  for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
    std::smatch match;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, match, name)) levels.push_back(std::stoi(match[1].str()));
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

Result Play(int level, const std::vector<Engine::Vector2>& line, const Options& options) {
  Result result;
  result.level = level;
  if (line.size() < 2) {
    result.error = "the line has fewer than two points";
    return result;
  }

  Engine::HeadlessDriver driver;
  EngineSession session(options.quiet);
  Engine::LogCapture logs;
  GameSetup::RegisterAllTypes();
  GameSetup::ConfigureEngine();
  Engine::AssetPaths::SetRoot(options.assetsRoot);
  Engine::Application::SetAssetsRoot(options.assetsRoot);
  Engine::Resources::ClearCache();
  ConfigController::ResetPublished();
  GameLink::ClearFirstCause();
  // The loading scene enters the gameplay scene only once the ad facade is initialised; so does the replay.
  Zelvane::Monetization::Advertising::Initialize();
  Data::SetCurrentLevel(level);

  const auto firstError = [&logs]() -> std::string {
    for (const auto& entry : logs.Entries()) {
      if (entry.type == Engine::LogType::Error || entry.type == Engine::LogType::Exception) return entry.message;
    }
    return {};
  };

  Engine::SceneManager::LoadScene(Constant::GAMEPLAY_SCENE);
  driver.Step(1, options.frameSeconds);  // the scene starts: the level is prepared behind the home screen
  GameManager* manager = GameManager::Instance();
  if (manager == nullptr || manager->LevelController == nullptr || !manager->LevelController->CurrentLevel) {
    result.error = "the level did not load";
    if (const std::string logged = firstError(); !logged.empty()) result.error += ": " + logged;
    return result;
  }
  manager->StartGame();
  driver.Step(1, options.frameSeconds);  // the level's first frame: the tray waits for the touch

  const Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) {
    result.error = "the gameplay scene has no main camera";
    return result;
  }
  const auto toScreen = [camera](Engine::Vector2 world) {
    return camera->WorldToScreenPoint(Engine::Vector3{world.x, world.y, 0.0f});
  };

  using Clock = std::chrono::steady_clock;
  Clock::duration spent{};
  const auto frame = [&] {
    const auto begin = Clock::now();
    driver.Step(1, options.frameSeconds);
    spent += Clock::now() - begin;
    ++result.frames;
  };

  // The time limit counts from the first touch, so a line too long to draw within it is cut there.
  const int limit = static_cast<int>(options.timeLimitSeconds / options.frameSeconds);
  const Engine::Vector3 first = toScreen(line.front());
  driver.PointerDown(first.x, first.y);
  frame();
  std::size_t drawn = 0;
  for (std::size_t i = 1; i < line.size() && !Decided(manager) && result.frames + 1 < limit; ++i) {
    const Engine::Vector3 at = toScreen(line[i]);
    driver.PointerMove(at.x, at.y);
    frame();
    drawn = i;
  }
  const Engine::Vector3 last = toScreen(line[drawn]);
  driver.PointerUp(last.x, last.y);
  frame();

  while (!Decided(manager) && result.frames < limit) frame();

  result.secondsToOutcome = result.frames * options.frameSeconds;
  result.meanFrameMicroseconds =
      std::chrono::duration<double, std::micro>(spent).count() / std::max(result.frames, 1);
  if (manager->GameState == GameState::WinGame) {
    result.outcome = Outcome::Win;
  } else if (manager->GameState == GameState::LoseGame) {
    result.outcome = Outcome::Lose;
  } else {
    result.outcome = Outcome::Timeout;
  }
  result.cause = GameLink::FirstCause();
  result.error = firstError();
  return result;
}

std::string Describe(const Result& result) {
  char text[256];
  if (result.outcome == Outcome::Error) {
    std::snprintf(text, sizeof text, "Level %d: Error (%s)", result.level, result.error.c_str());
    return text;
  }
  std::snprintf(text, sizeof text, "Level %d: %s after %.2f s, %.1f us per frame (%d frames)", result.level,
                OutcomeName(result.outcome), result.secondsToOutcome, result.meanFrameMicroseconds, result.frames);
  std::string line = text;
  if (!result.cause.empty()) line += " by " + result.cause;
  if (!result.error.empty()) line += " [logged: " + result.error + "]";
  return line;
}

}  // namespace LevelCheck
