// The loop rules of the level templates.
#include "game/gameplay/flow/level_mapping.h"

#include <algorithm>
#include <string>

#include "platform/log/debug.h"
#include "platform/math/random.h"

namespace LevelMapping {

// Brings the level number and the loop start into range first, then picks the template, so the
// divisor in the loop formula is at least 1.
int TemplateFor(int indexLevel, const GameConfig& config) {
  const int maxLevel = config.MaxLevel;
  int level = std::max(indexLevel, 1);
  if (maxLevel < 1) {
    Engine::Debug::LogError("GameConfig.MaxLevel is " + std::to_string(maxLevel) + "; playing level " +
                            std::to_string(level) + " as it is");
    return level;
  }
  int startLoop = config.StartLoopLevel;
  if (startLoop < 1 || startLoop > maxLevel) {
    const int fixed = std::clamp(startLoop, 1, maxLevel);
    Engine::Debug::LogWarning("GameConfig.StartLoopLevel " + std::to_string(startLoop) + " is outside 1.." +
                              std::to_string(maxLevel) + "; using " + std::to_string(fixed));
    startLoop = fixed;
  }
  // With StartLoopLevel 3 and MaxLevel 10, level 11 gives 3 + 8 % 8 = 3 and level 12 gives 3 + 9 %
  // 8 = 4.
  if (level > maxLevel) return startLoop + (level - startLoop) % (maxLevel - startLoop + 1);
  switch (config.LevelLoopType) {
    case LevelLoopType::NormalLoop:
      // The level is at most maxLevel here, so this returns it unchanged.
      return ((level - 1) % maxLevel) + 1;
    case LevelLoopType::RandomLoop:
      return Engine::Random::Range(startLoop, maxLevel);
  }
  return level;
}

}  // namespace LevelMapping
