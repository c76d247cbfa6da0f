// The gameplay scene's component that publishes the configuration assets as statics when it is created, keeps
// its object across scene loads, and unlocks every free skin (each start, so a free skin added later unlocks too).
#pragma once

#include <memory>

#include "game/data/config_types.h"
#include "platform/engine/component.h"

class ConfigController : public Engine::MonoBehaviour {
public:
  // Set in the scene; an empty one is loaded from its shipped file (ConfigLoader::DefaultFile) at creation.
  std::shared_ptr<::GameConfig> gameConfig;
  std::shared_ptr<::SoundConfig> soundConfig;
  std::shared_ptr<::DailyRewardConfig> dailyRewardConfig;
  std::shared_ptr<::CountryConfig> countryConfig;
  std::shared_ptr<::ItemConfig> itemConfig;

  // Empty until a ConfigController has been created.
  static inline std::shared_ptr<::GameConfig> Game;
  static inline std::shared_ptr<::SoundConfig> Sound;
  static inline std::shared_ptr<::DailyRewardConfig> DailyRewardConfig;
  static inline std::shared_ptr<::CountryConfig> CountryConfig;
  static inline std::shared_ptr<::ItemConfig> ItemConfig;

  void Awake() override;

  // Clears the statics (tests; a new run of the scene publishes again).
  static void ResetPublished();
};
