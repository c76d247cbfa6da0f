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
#include "game/gameplay/hazards/goals.h"
#include "game/gameplay/line/hint_file.h"
#include "game/gameplay/player/player_controller.h"
#include "game/gameplay/player/tray_line.h"
#include "framework/services/ads/advertising.h"
#include "game/setup/game_setup.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/device/application.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/prefs/player_prefs.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace LevelCheck {

namespace {

// Replays a drawn line on a level in a headless engine and turns the result into text. Play,
// Inspect and ReadLayout (through Inspect) stand on a LoadedLevel, whose constructor switches the
// global engine state, loads the gameplay scene and starts the game. Play then feeds the line in
// as pointer input frame by frame until GameManager reports a win or a loss or the frame limit is
// reached. The outcome, its cause and the first logged error are copied into a Result before the
// LoadedLevel goes away, because its destruction ends the session and puts the switches back.
bool Decided(const GameManager* manager) {
  return manager != nullptr && (manager->GameState == GameState::WinGame || manager->GameState == GameState::LoseGame);
}

// Restores the global switches the replay changes, whatever way it ends.
struct EngineSession {
  // The old values are captured in the initialiser list, before the body changes the quiet switch
  // and before LoadedLevel sets a new assets root.
  explicit EngineSession(bool quiet) : wasQuiet(Engine::Debug::Quiet()), assetsRoot(Engine::Application::assetsRoot()) {
    Engine::Debug::SetQuiet(quiet);
    Engine::PlayerPrefs::OpenInMemory();
  }
  // The session ends first, while the replay's own quiet setting and assets root are still in
  // force; only then do the caller's values return.
  ~EngineSession() {
    GameSetup::EndSession();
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
  // Reached only by a value outside the enum, since the cases above return.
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
  // One problem anywhere rejects the whole file, even when an earlier line parsed well.
  if (!file.problems.empty()) {
    if (error != nullptr) *error = file.Summary();
    return std::nullopt;
  }
  for (HintFile::ParsedLine& line : file.lines) {
    // A line with a single point is passed over, so a file with lines of 1, 5 and 8 points yields
    // the one with 5. The points are moved out, as the parsed file is local and ends here.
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
  // The whole file name must match: "Level 12.json" gives 12, while "Level 0.json" and "Level
  // 012.json" are ignored. At most six digits are accepted, so std::stoi cannot overflow.
  const std::regex name(R"(Level ([1-9][0-9]{0,5})\.json)");
  // With the error code overload a missing folder gives an empty range, and so an empty list,
  // instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
    std::smatch match;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, match, name)) levels.push_back(std::stoi(match[1].str()));
  }
  // Directory order is unspecified. The sort is on numbers, so level 2 comes before level 10.
  std::sort(levels.begin(), levels.end());
  return levels;
}

namespace {

// Walks the captured entries in order and ignores those that are neither errors nor exceptions. An
// empty string means none was found, which Clean and Describe rely on.
std::string FirstLoggedError(const Engine::LogCapture& logs) {
  for (const auto& entry : logs.Entries()) {
    if (entry.type == Engine::LogType::Error || entry.type == Engine::LogType::Exception) return entry.message;
  }
  return {};
}

// A level loaded in a fresh headless engine, started and waiting for the first touch, as a player finds it
// after pressing PLAY. `error` says why it is not when manager is null.
struct LoadedLevel {
  // Each failure returns early with `error` filled and `manager` still null, so callers need to
  // test only `manager`.
  LoadedLevel(int level, const Options& options) : session(options.quiet) {
    GameSetup::RegisterAllTypes();
    GameSetup::ConfigureEngine();
    Engine::AssetPaths::SetRoot(options.assetsRoot);
    Engine::Application::SetAssetsRoot(options.assetsRoot);
    // The next three calls drop state that an earlier run in the same process could leave behind.
    // A stale first cause, for example, would be reported by Play as this run's droppedBy.
    Engine::Resources::ClearCache();
    ConfigController::ResetPublished();
    GameLink::ClearFirstCause();
    // The loading scene enters the gameplay scene only once the ad facade is initialised; so does the replay.
    Zelvane::Monetization::Advertising::Initialize();
    // Has to come before the scene load, because the level is prepared in the scene's first frame.
    Data::SetCurrentLevel(level);

    Engine::SceneManager::LoadScene(Constant::GAMEPLAY_SCENE);
    driver.Step(1, options.frameSeconds);  // the scene starts: the level is prepared behind the home screen
    GameManager* found = GameManager::Instance();
    if (found == nullptr || found->LevelController == nullptr || !found->LevelController->CurrentLevel) {
      error = "the level did not load";
      // The first captured error is added, since it usually names the real reason, such as an
      // asset that could not be read.
      if (const std::string logged = FirstLoggedError(logs); !logged.empty()) error += ": " + logged;
      return;
    }
    // ToScreen and ReadLayout use the camera without a check, so a scene without one is refused
    // here.
    camera = Engine::Camera::main();
    if (camera == nullptr) {
      error = "the gameplay scene has no main camera";
      return;
    }
    found->StartGame();
    driver.Step(1, options.frameSeconds);  // the level's first frame: the tray waits for the touch
    // Set last: a non-null manager also means that the camera was found and the game was started.
    manager = found;
  }

  // Lines are stored in world units but the driver takes screen positions. The conversion uses the
  // camera as it stands at the moment of the call.
  Engine::Vector3 ToScreen(Engine::Vector2 world) const {
    return camera->WorldToScreenPoint(Engine::Vector3{world.x, world.y, 0.0f});
  }

  // The order of these members matters. They are built top to bottom and destroyed in reverse, so
  // the log capture closes first, then the session ends, and the driver goes last.
  Engine::HeadlessDriver driver;
  EngineSession session;
  Engine::LogCapture logs;
  GameManager* manager = nullptr;
  const Engine::Camera* camera = nullptr;
  std::string error;
};

}  // namespace

// A lost or timed-out run can be clean too.
bool Clean(const Result& result) { return result.outcome != Outcome::Error && result.logged.empty(); }

bool Inspect(int level, const Options& options, const std::function<void()>& look, std::string* error) {
  LoadedLevel loaded(level, options);
  if (loaded.manager == nullptr) {
    if (error != nullptr) *error = loaded.error;
    return false;
  }
  // The level is destroyed when this function returns, so `look` must copy out what it needs and
  // keep no pointers to scene objects.
  look();
  return true;
}

std::optional<Layout> ReadLayout(int level, const Options& options, std::string* error) {
  Layout layout;
  // Failures come by two ways: a level that does not load is reported by Inspect through `error`,
  // while a live level without a tray or goal is noted here and reported after the session has
  // ended.
  std::string missing;
  const bool loaded = Inspect(level, options, [&] {
    const TrayLine* tray = Engine::Object::FindObjectOfType<TrayLine>();
    if (tray == nullptr) {
      missing = "the level has no tray";
      return;
    }
    const Engine::Vector3 at = tray->transform()->position();
    layout.tray = {at.x, at.y};
    for (const Pedestal* goal : Engine::Object::FindObjectsOfType<Pedestal>()) {
      const Engine::Vector3 g = goal->transform()->position();
      layout.goals.push_back({g.x, g.y});
    }
    if (layout.goals.empty()) missing = "the level has no goal";
    const Engine::Camera* camera = Engine::Camera::main();
    const auto world = [camera](float x, float y) {
      const Engine::Vector3 w = camera->ScreenToWorldPoint(Engine::Vector3{x, y, 0.0f});
      return Engine::Vector2{w.x, w.y};
    };
    // Two opposite screen corners are converted, then sorted per axis. Corners at (-3, 5) and (3,
    // -5) give screenMin (-3, -5) and screenMax (3, 5), whichever way the screen's y axis runs.
    const Engine::Vector2 a = world(0.0f, 0.0f);
    const Engine::Vector2 b = world(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
    layout.screenMin = {std::min(a.x, b.x), std::min(a.y, b.y)};
    layout.screenMax = {std::max(a.x, b.x), std::max(a.y, b.y)};
  }, error);
  if (!loaded) return std::nullopt;
  if (!missing.empty()) {
    if (error != nullptr) *error = missing;
    return std::nullopt;
  }
  return layout;
}

Result Play(int level, const std::vector<Engine::Vector2>& line, const Options& options) {
  Result result;
  result.level = level;
  // The outcome of a new Result is Error, so the early returns need to set only the reason.
  if (line.size() < 2) {
    result.error = "the line has fewer than two points";
    return result;
  }

  LoadedLevel loaded(level, options);
  if (loaded.manager == nullptr) {
    result.error = loaded.error;
    return result;
  }
  GameManager* manager = loaded.manager;

  using Clock = std::chrono::steady_clock;
  Clock::duration spent{};
  // Runs one counted frame. Only the engine step is timed; the character lookup and the callback
  // stay outside the measurement. Without a character the callback receives (0, 0).
  const auto frame = [&] {
    const auto begin = Clock::now();
    loaded.driver.Step(1, options.frameSeconds);
    spent += Clock::now() - begin;
    ++result.frames;
    if (options.onFrame) {
      const PlayerController* character = Engine::Object::FindObjectOfType<PlayerController>();
      const Engine::Vector3 at = character != nullptr ? character->transform()->position() : Engine::Vector3{};
      options.onFrame(result.frames * options.frameSeconds, {at.x, at.y});
    }
  };

  // Limits are counted in whole frames: 30 s at 1/60 s per frame is 1800.
  const int limit = static_cast<int>(options.timeLimitSeconds / options.frameSeconds);
  // The wait goes straight to the driver, not through `frame`, so it adds nothing to the frame
  // count, the outcome time or the mean cost.
  loaded.driver.Step(static_cast<int>(options.waitSeconds / options.frameSeconds), options.frameSeconds);
  const Engine::Vector3 first = loaded.ToScreen(line.front());
  loaded.driver.PointerDown(first.x, first.y);
  frame();
  // A line longer than the time limit allows is cut at the limit, as a player's hand would be.
  for (std::size_t i = 1; i < line.size() && !Decided(manager) && result.frames < limit; ++i) {
    const Engine::Vector3 at = loaded.ToScreen(line[i]);
    loaded.driver.PointerMove(at.x, at.y);
    // At least one frame follows each move, even for a setting of 0 or less. At 3 frames per point
    // a 10-point line takes 1 + 9 * 3 = 28 frames before the release.
    for (int f = 0; f < std::max(options.framesPerPoint, 1); ++f) frame();
  }
  const Engine::Vector3 last = loaded.ToScreen(line.back());
  // Sent even when the loop above stopped early, so the touch always ends.
  loaded.driver.PointerUp(last.x, last.y);
  frame();

  while (!Decided(manager) && result.frames < limit) frame();

  // Game time comes from the frame count, not from a clock, so it does not depend on the machine's
  // speed: 120 frames at 1/60 s are 2 s.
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
  // A time-out keeps the default cause, which DescribeCause words as the time limit.
  if (result.outcome != Outcome::Timeout) result.decidedBy = manager->DecidedBy();
  result.droppedBy = GameLink::FirstCause();
  result.droppedByObject = GameLink::FirstCauseObject();
  result.logged = FirstLoggedError(loaded.logs);
  return result;
}

std::string DescribeCause(const Result& result) {
  std::string text;
  switch (result.decidedBy.kind) {
    case OutcomeCause::Kind::Hazard: text = "the hazard " + result.decidedBy.source; break;
    case OutcomeCause::Kind::Goal: text = "the goal " + result.decidedBy.source; break;
    case OutcomeCause::Kind::None:
      text = result.outcome == Outcome::Timeout ? "the time limit" : "nothing the checker saw";
      break;
    default: text = OutcomeCauseKindName(result.decidedBy.kind); break;
  }
  // The drop is mentioned only when it adds something: a hazard that both knocked the character
  // off and decided the run is named once.
  if (!result.droppedBy.empty() && result.droppedBy != result.decidedBy.source) {
    text += " (dropped by " + result.droppedBy + " on " + result.droppedByObject + ")";
  }
  return text;
}

std::string Describe(const Result& result) {
  char text[512];
  // The times and the cause mean nothing for a level that was not played, so only the reason is
  // printed.
  if (result.outcome == Outcome::Error) {
    std::snprintf(text, sizeof text, "Level %d: Error (%s)", result.level, result.error.c_str());
    return text;
  }
  std::snprintf(text, sizeof text, "Level %d: %s after %.2f s by %s, %.1f us per frame (%d frames)", result.level,
                OutcomeName(result.outcome), result.secondsToOutcome, DescribeCause(result).c_str(),
                result.meanFrameMicroseconds, result.frames);
  std::string line = text;
  // Appended to the string rather than printed into the fixed buffer, where snprintf would cut a
  // long message.
  if (!result.logged.empty()) line += " [logged: " + result.logged + "]";
  return line;
}

}  // namespace LevelCheck
