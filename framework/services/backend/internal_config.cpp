// The public player record and its JSON form.
#include "framework/services/backend/internal_config.h"

namespace Zelvane::GameService {
namespace {

using Json = nlohmann::ordered_json;

struct Member {
  const char* name;
  std::optional<std::string> InternalConfig::*field;
};

// Drives both the writing and the reading, so a new field needs a row here or it is silently left
// out of both. The order of the rows is the order of the members in the written JSON.
constexpr Member kMembers[] = {
    {"countryCode", &InternalConfig::countryCode}, {"field1", &InternalConfig::field1},
    {"field2", &InternalConfig::field2},           {"field3", &InternalConfig::field3},
    {"field4", &InternalConfig::field4},           {"field5", &InternalConfig::field5},
};

}  // namespace

// The parameters share the fields' names: inside each initializer the outer name is the field and
// the inner one the parameter.
InternalConfig::InternalConfig(std::optional<std::string> countryCode, std::optional<std::string> field1,
                               std::optional<std::string> field2, std::optional<std::string> field3,
                               std::optional<std::string> field4, std::optional<std::string> field5)
    : countryCode(std::move(countryCode)),
      field1(std::move(field1)),
      field2(std::move(field2)),
      field3(std::move(field3)),
      field4(std::move(field4)),
      field5(std::move(field5)) {}

Json ToPlayFabJson(const InternalConfig& config) {
  Json json = Json::object();
  for (const Member& member : kMembers) {
    const std::optional<std::string>& value = config.*member.field;
    // A field without value is written as null instead of being skipped, so reading can tell it
    // from a missing member.
    json[member.name] = value ? Json(*value) : Json(nullptr);
  }
  return json;
}

bool FromPlayFabJson(const Json& json, InternalConfig& config) {
  if (!json.is_object()) return false;
  // Values are gathered in a fresh record and moved over only at the end, so a failure leaves the
  // caller's config untouched. On success it is replaced whole: a member missing from the JSON
  // gets the class default, not what config held before. For example, {"field1": null, "field2":
  // 7} returns false and changes nothing, although field1 was readable.
  InternalConfig read;
  for (const Member& member : kMembers) {
    auto it = json.find(member.name);
    if (it == json.end()) continue;
    if (it->is_null()) {
      read.*member.field = std::nullopt;
    } else if (it->is_string()) {
      read.*member.field = it->get<std::string>();
    } else {
      return false;
    }
  }
  config = std::move(read);
  return true;
}

}  // namespace Zelvane::GameService
