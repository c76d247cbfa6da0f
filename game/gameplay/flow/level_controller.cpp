// Level loading.
#include "game/gameplay/flow/level_controller.h"

#include <filesystem>

#include "game/data/config_controller.h"
#include "game/data/data.h"
#include "game/gameplay/flow/level_mapping.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/template_instantiate.h"
#include "platform/log/debug.h"

// Replaces the level in the scene: the stored number is mapped to a template number, that template
// is loaded by its resource path, and the new instance is kept in CurrentLevel. The configuration
// is read from ConfigController on each load rather than kept here.
const std::shared_ptr<GameConfig>& LevelController::Game() const { return ConfigController::Game; }

void LevelController::PrepareLevel() { GenerateLevel(Data::CurrentLevel()); }

std::string LevelController::LevelPath(int indexLevel) { return "Levels/Level " + std::to_string(indexLevel); }

Engine::TemplateRef<Level> LevelController::GetLevelByIndex(int indexLevel) {
  return Engine::Resources::Load<Level>(LevelPath(indexLevel));
}

void LevelController::GenerateLevel(int indexLevel) {
  if (Level* old = CurrentLevel.Get()) Engine::Object::Destroy(old->gameObject());
  // Cleared at once because the old object survives until the end of the frame; if the load below
  // fails, no caller is left with the outgoing level.
  CurrentLevel = {};

  const GameConfig fallback;
  // Without a published configuration, the defaults of GameConfig supply the loop rules.
  const GameConfig& config = ConfigController::Game ? *ConfigController::Game : fallback;
  const int templateNumber = LevelMapping::TemplateFor(indexLevel, config);
  const Engine::TemplateRef<Level> source = GetLevelByIndex(templateNumber);
  if (!source) {
    // A template that exists but is malformed has been reported with its file and field by the load.
    if (!std::filesystem::exists(Engine::AssetPaths::ResourceFile(LevelPath(templateNumber)))) {
      Engine::Debug::LogError("Level template not found: " + LevelPath(templateNumber));
    }
    return;
  }
  CurrentLevel = Engine::Ref<Level>(Engine::Instantiate(source));
}

Level::ETypeBackground LevelController::GetTypeBackground() const {
  const Level* level = CurrentLevel.Get();
  return level != nullptr ? level->typeBG : Level::ETypeBackground::LightNormal;
}
