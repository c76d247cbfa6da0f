// The shipped levels played through the level checker: the stored solutions win, a line that drops the
// character off the screen loses.
#include <gtest/gtest.h>

#include "game/gameplay/levelcheck/level_check.h"

namespace {

// A file that can't be read fails the test with the reader's error but does not stop it, so an
// empty line is played in its place rather than reading an empty optional.
LevelCheck::Result PlayFile(int level, const std::string& file) {
  std::string error;
  const auto line = LevelCheck::ReadLineFile(std::string(ZELVANE_SOLUTIONS_DIR) + "/" + file, &error);
  EXPECT_TRUE(line.has_value()) << error;
  LevelCheck::Options options;
  options.assetsRoot = ZELVANE_ASSETS_DIR;
  return LevelCheck::Play(level, line.value_or(std::vector<Engine::Vector2>{}), options);
}

}  // namespace

TEST(Levels, StoredSolutionsWin) {
  // The number picks both the level and its solution file, so a level added here needs a matching
  // level_N.txt.
  for (const int level : {1, 2}) {
    const LevelCheck::Result result = PlayFile(level, "level_" + std::to_string(level) + ".txt");
    EXPECT_EQ(result.outcome, LevelCheck::Outcome::Win) << LevelCheck::Describe(result);
    EXPECT_TRUE(LevelCheck::Clean(result)) << LevelCheck::Describe(result);
  }
}

TEST(Levels, LevelOneIsLostWhenTheCharacterFallsOffTheScreen) {
  const LevelCheck::Result result = PlayFile(1, "level_1_fall_off.txt");
  EXPECT_EQ(result.outcome, LevelCheck::Outcome::Lose) << LevelCheck::Describe(result);
}

// One point makes no segment to draw. The checker must report this as an error, not as a lost
// level.
TEST(Levels, ALineOfOnePointIsAnError) {
  LevelCheck::Options options;
  options.assetsRoot = ZELVANE_ASSETS_DIR;
  EXPECT_EQ(LevelCheck::Play(1, {{0.0f, 0.0f}}, options).outcome, LevelCheck::Outcome::Error);
}
