// Turns the stored level number into the level instance in the scene, by the configured loop rules.
#pragma once

#include <memory>

#include "game/data/config_types.h"
#include "game/gameplay/core/singleton.h"
#include "game/gameplay/flow/level.h"
#include "platform/assets/template.h"
#include "platform/engine/ref.h"

class LevelController : public Singleton<LevelController> {
public:

  // The level instance now in the scene; empty before the first level and after a missing template.
  Engine::Ref<Level> CurrentLevel;

  const std::shared_ptr<GameConfig>& Game() const;

  void PrepareLevel();
  // Destroys the current instance (at the end of the frame) and instantiates the template the level maps to
  // at its stored position and rotation. A missing template leaves no level (logged as an error).
  void GenerateLevel(int indexLevel);
  static Engine::TemplateRef<Level> GetLevelByIndex(int indexLevel);
  static std::string LevelPath(int indexLevel);
  // The current level's background type (LightNormal without a level).
  Level::ETypeBackground GetTypeBackground() const;
  void OnWinGame() {}
  void OnLoseGame() {}
};
