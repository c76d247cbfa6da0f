// InternalConfig: the public per-player record kept in the backend as the user-data entry "__internal_config"
// (the player's country and five free fields), in the client library's JSON form with null for a field
// without value.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Zelvane::GameService {

class InternalConfig {
public:
  std::optional<std::string> countryCode = std::string();
  std::optional<std::string> field1 = std::string();
  std::optional<std::string> field2 = std::string();
  std::optional<std::string> field3 = std::string();
  std::optional<std::string> field4 = std::string();
  std::optional<std::string> field5 = std::string();

  InternalConfig() = default;
  InternalConfig(std::optional<std::string> countryCode, std::optional<std::string> field1,
                 std::optional<std::string> field2, std::optional<std::string> field3,
                 std::optional<std::string> field4, std::optional<std::string> field5);

  bool operator==(const InternalConfig&) const = default;
};

// {"countryCode": .., "field1": .., ..., "field5": ..} in that order; a member that is missing keeps its
// default, a member of another type than text or null makes the record unreadable.
nlohmann::ordered_json ToPlayFabJson(const InternalConfig& config);
bool FromPlayFabJson(const nlohmann::ordered_json& json, InternalConfig& config);

}  // namespace Zelvane::GameService
