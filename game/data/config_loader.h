// Reads the configuration assets from their JSON files ({"type": "<TypeName>", "fields": {...}}) leniently: a
// missing file, a missing field or a malformed one keeps the declared default and logs a warning naming the file
// and the field, so a damaged asset never stops the game.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/config_types.h"

class ConfigLoader {
public:
  ConfigLoader() = delete;

  // The shipped file of a settings asset: <assets>/Resources/<TypeName>.json.
  static std::filesystem::path DefaultFile(const std::string& typeName);

  static std::shared_ptr<GameConfig> LoadGameConfig(const std::filesystem::path& file);
  static std::shared_ptr<ItemConfig> LoadItemConfig(const std::filesystem::path& file);
  static std::shared_ptr<DailyRewardConfig> LoadDailyRewardConfig(const std::filesystem::path& file);
  static std::shared_ptr<CountryConfig> LoadCountryConfig(const std::filesystem::path& file);
  static std::shared_ptr<SoundConfig> LoadSoundConfig(const std::filesystem::path& file);

  // The same from an already parsed document; `fileName` names the source in warnings.
  static std::shared_ptr<GameConfig> GameConfigFromJson(const nlohmann::json& document, const std::string& fileName);
  static std::shared_ptr<ItemConfig> ItemConfigFromJson(const nlohmann::json& document, const std::string& fileName);
  static std::shared_ptr<DailyRewardConfig> DailyRewardConfigFromJson(const nlohmann::json& document,
                                                                      const std::string& fileName);
  static std::shared_ptr<CountryConfig> CountryConfigFromJson(const nlohmann::json& document,
                                                              const std::string& fileName);
  static std::shared_ptr<SoundConfig> SoundConfigFromJson(const nlohmann::json& document, const std::string& fileName);
};
