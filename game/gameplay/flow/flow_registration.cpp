// Field tables of the level flow's components.
#include "game/gameplay/flow/flow_registration.h"

#include "game/data/config_controller.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/gameplay/flow/level.h"
#include "game/gameplay/flow/level_controller.h"
#include "platform/assets/component_registration.h"

ZELVANE_COMPONENT(Level) { fields.Add("BonusMoney", &Level::BonusMoney).Add("typeBG", &Level::typeBG); }

ZELVANE_COMPONENT(LevelController) { fields.Add("CurrentLevel", &LevelController::CurrentLevel); }

ZELVANE_COMPONENT(GameManager) {
  fields.Add("LevelController", &GameManager::LevelController)
      .Add("GameState", &GameManager::GameState)
      .Add("Background", &GameManager::Background)
      .Add("lightBG", &GameManager::lightBG)
      .Add("darkBG", &GameManager::darkBG);
}

namespace {

// The configuration controller publishes the shipped configuration files when its fields are empty, so the
// scene gives it none.
void DescribeConfigController(Engine::FieldTable<ConfigController>&) {}

}  // namespace

void RegisterFlowComponents() {
  ZELVANE_USE_COMPONENT(Level);
  ZELVANE_USE_COMPONENT(LevelController);
  ZELVANE_USE_COMPONENT(GameManager);
  Engine::Detail::RegisterComponent<ConfigController>("ConfigController", &DescribeConfigController);
}
