// Publishing of the configuration assets.
#include "game/data/config_controller.h"

#include "game/data/config_loader.h"
#include "platform/engine/game_object.h"

// Fills each config slot the scene left empty from its default file, then publishes all five as
// statics that share ownership with the component until ResetPublished drops them.
void ConfigController::Awake() {
  Engine::Object::DontDestroyOnLoad(gameObject());
  if (!gameConfig) gameConfig = ConfigLoader::LoadGameConfig(ConfigLoader::DefaultFile("GameConfig"));
  if (!soundConfig) soundConfig = ConfigLoader::LoadSoundConfig(ConfigLoader::DefaultFile("SoundConfig"));
  if (!dailyRewardConfig) {
    dailyRewardConfig = ConfigLoader::LoadDailyRewardConfig(ConfigLoader::DefaultFile("DailyRewardConfig"));
  }
  if (!countryConfig) countryConfig = ConfigLoader::LoadCountryConfig(ConfigLoader::DefaultFile("CountryConfig"));
  if (!itemConfig) itemConfig = ConfigLoader::LoadItemConfig(ConfigLoader::DefaultFile("ItemConfig"));

  Game = gameConfig;
  Sound = soundConfig;
  DailyRewardConfig = dailyRewardConfig;
  CountryConfig = countryConfig;
  ItemConfig = itemConfig;

  // The pointer is non-null here: the slot was either set in the scene or filled by a loader that
  // returns a default object even when its file is missing.
  ItemConfig->UnlockAllDefaultSkins();
}

void ConfigController::ResetPublished() {
  Game.reset();
  Sound.reset();
  DailyRewardConfig.reset();
  CountryConfig.reset();
  ItemConfig.reset();
}
