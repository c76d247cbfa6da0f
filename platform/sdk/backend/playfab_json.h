// The client library's JSON writer and reader for records sent as user data. A record type T takes part by
// declaring, next to it (found by argument-dependent lookup):
//   nlohmann::ordered_json ToPlayFabJson(const T&);              members in declaration order
//   bool FromPlayFabJson(const nlohmann::ordered_json&, T&);     false when the JSON does not fit T
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Sdk {

class PlayFabJson {
public:
  template <class T>
  static std::string SerializeObject(const T& value) {
    return ToPlayFabJson(value).dump();
  }

  // The record read from text; nullopt for malformed text or JSON of another shape (never throws).
  template <class T>
  static std::optional<T> DeserializeObject(const std::string& text) {
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    T value{};
    if (!FromPlayFabJson(document, value)) return std::nullopt;
    return value;
  }
};

}  // namespace Sdk
