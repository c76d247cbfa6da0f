// The level road: the loop rules that pick a level's template, and only the first outcome of a level counting.
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "game/data/data.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/gameplay/flow/level_controller.h"
#include "game/gameplay/flow/level_mapping.h"
#include "platform/log/log_capture.h"
#include "platform/math/random.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

std::unique_ptr<GameConfig> Config(LevelLoopType type, int maxLevel, int startLoop) {
  auto config = std::make_unique<GameConfig>();
  config->LevelLoopType = type;
  config->MaxLevel = maxLevel;
  config->StartLoopLevel = startLoop;
  return config;
}

}  // namespace

TEST(LevelMapping, LoopRulesTable) {
  struct Case { LevelLoopType type; int maxLevel, startLoop, level, expected; };
  const Case cases[] = {
      {LevelLoopType::NormalLoop, 50, 20, 1, 1},   {LevelLoopType::NormalLoop, 50, 20, 50, 50},
      {LevelLoopType::NormalLoop, 50, 20, 51, 20}, {LevelLoopType::NormalLoop, 50, 20, 52, 21},
      {LevelLoopType::NormalLoop, 50, 20, 81, 50}, {LevelLoopType::NormalLoop, 50, 20, 82, 20},
      // Past the end the random loop cycles exactly as the normal one.
      {LevelLoopType::RandomLoop, 50, 20, 51, 20}, {LevelLoopType::RandomLoop, 50, 20, 82, 20},
      // A loop of one template, and start = max under the random rule.
      {LevelLoopType::NormalLoop, 5, 5, 9, 5},     {LevelLoopType::RandomLoop, 5, 5, 3, 5},
      // A damaged stored level reads as level 1; a start of 0 (a new asset's default) is brought to 1.
      {LevelLoopType::NormalLoop, 50, 20, 0, 1},   {LevelLoopType::NormalLoop, 2, 0, 3, 1},
      {LevelLoopType::NormalLoop, 2, 7, 3, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelMapping::TemplateFor(c.level, *Config(c.type, c.maxLevel, c.startLoop)), c.expected)
        << "level " << c.level << " max " << c.maxLevel << " start " << c.startLoop;
  }
}

TEST(LevelMapping, RandomLoopStaysBelowTheLastTemplate) {
  Engine::Random::InitState(7);
  const auto config = Config(LevelLoopType::RandomLoop, 50, 20);
  bool sawLow = false;
  for (int i = 0; i < 500; ++i) {
    const int level = 1 + i % 50;
    const int chosen = LevelMapping::TemplateFor(level, *config);
    ASSERT_GE(chosen, 20);
    ASSERT_LE(chosen, 49) << "template 50 is never chosen before the end";
    sawLow = sawLow || chosen == 20;
  }
  EXPECT_TRUE(sawLow);
}

class GameFlowTest : public FlowFixture {
protected:
  // The gameplay scene with level `level` prepared behind the home screen.
  GameManager* LoadScene(int level) {
    Data::SetCurrentLevel(level);
    Engine::SceneManager::LoadScene(Constant::GAMEPLAY_SCENE);
    driver.Step(1);
    return GameManager::Instance();
  }
};

TEST_F(GameFlowTest, OnlyTheFirstOutcomeOfALevelCounts) {
  GameManager* manager = LoadScene(1);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GameState, GameState::PrepareGame);

  struct Case { bool firstWin; bool secondWin; GameState expected; int expectedLevel; };
  const Case cases[] = {{true, false, GameState::WinGame, 2}, {false, true, GameState::LoseGame, 1},
                        {true, true, GameState::WinGame, 2}, {false, false, GameState::LoseGame, 1}};
  for (const Case& c : cases) {
    Data::SetCurrentLevel(1);
    manager->PrepareLevel();
    manager->StartGame();
    EXPECT_EQ(manager->GameState, GameState::PlayingGame);
    EventDispatcher::Dispatch(c.firstWin ? Pattern::Observer::EventName::OnWinGame : Pattern::Observer::EventName::OnLoseGame);
    EventDispatcher::Dispatch(c.secondWin ? Pattern::Observer::EventName::OnWinGame : Pattern::Observer::EventName::OnLoseGame);
    EXPECT_EQ(manager->GameState, c.expected);
    EXPECT_EQ(Data::CurrentLevel(), c.expectedLevel) << "a win stores the next level once";
    EXPECT_EQ(Data::IsWin(), c.firstWin);
  }
  // An outcome behind the home screen (only prepared) is accepted too.
  Data::SetCurrentLevel(1);
  manager->PrepareLevel();
  manager->OnLoseGame(1.0f);
  EXPECT_EQ(manager->GameState, GameState::LoseGame);
}

TEST_F(GameFlowTest, PrepareReplacesTheLevelAndSetsTheBackground) {
  GameManager* manager = LoadScene(2);
  ASSERT_NE(manager, nullptr);
  LevelController* levels = manager->LevelController.Get();
  ASSERT_NE(levels, nullptr);
  ASSERT_TRUE(levels->CurrentLevel);
  EXPECT_EQ(levels->CurrentLevel->gameObject()->name(), "Level 2");
  EXPECT_EQ(manager->Background->sprite(), manager->darkBG);

  Data::SetCurrentLevel(1);
  Engine::GameObject* old = levels->CurrentLevel->gameObject();
  manager->BackLevel();  // from level 1 it replays level 1
  EXPECT_EQ(Data::CurrentLevel(), 1);
  EXPECT_TRUE(old->IsDestroyed());
  EXPECT_EQ(levels->CurrentLevel->gameObject()->name(), "Level 1");
  EXPECT_EQ(manager->Background->sprite(), manager->lightBG);
  EXPECT_FLOAT_EQ(manager->Background->color().a, 1.0f);
}

// A level template that is missing or malformed leaves no level and one message that says which; the game goes on.
TEST_F(GameFlowTest, AMissingOrMalformedTemplateLeavesNoLevel) {
  struct Case {
    const char* name;
    const char* json;  // nullptr: no file
    const char* says;
  };
  const Case cases[] = {
      {"missing", nullptr, "Level template not found: Levels/Level 999"},
      {"not JSON", R"({"name": "Level 999", )", "Level 999.json: not valid JSON"},
      {"goal too far for a number",
       R"({"name": "Level 999", "children": [{"name": "Goal", "transform": {"position": [1e300, 0, 0]}}]})",
       "Level 999.json: children[0].transform.position[0]: 1e+300 is too large"},
      {"goal far outside the scene",
       R"({"name": "Level 999", "children": [{"name": "Goal", "transform": {"position": [0, -2e6, 0]}}]})",
       "Level 999.json: children[0].transform.position: -2e+06 lies outside"},
      {"rotation beyond any turn", R"({"name": "Level 999", "transform": {"rotation": [0, 0, 1e12]}})",
       "Level 999.json: transform.rotation: 1e+12 lies outside"},
      {"scale beyond any size", R"({"name": "Level 999", "transform": {"scale": {"x": 1e9}}})",
       "Level 999.json: transform.scale: 1e+09 lies outside"},
  };
  GameManager* manager = LoadScene(1);
  ASSERT_NE(manager, nullptr);
  ConfigController::Game->MaxLevel = 1000;  // past MaxLevel the number would map into the loop
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("levels_" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Resources" / "Levels");
    if (c.json != nullptr) std::ofstream(root / "Resources" / "Levels" / "Level 999.json") << c.json;
    Engine::AssetPaths::SetRoot(root);
    Engine::Resources::ClearCache();
    Engine::LogCapture log;
    manager->LevelController->GenerateLevel(999);
    EXPECT_FALSE(manager->LevelController->CurrentLevel);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.says));
  }
  Engine::AssetPaths::SetRoot(ZELVANE_ASSETS_DIR);
  Engine::Resources::ClearCache();
  std::filesystem::remove_all(root);
  manager->StartGame();  // reads the level name without a level
  EXPECT_EQ(manager->GameState, GameState::PlayingGame);
}
