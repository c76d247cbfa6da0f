// A read-only view of one value inside a JSON asset file that knows its file and field path, so every typed
// read that fails raises an AssetError naming exactly where the bad value sits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_error.h"

namespace Engine {

using Json = nlohmann::json;

class JsonReader {
public:
  JsonReader(const Json& value, const std::string& file, std::string path = {})
      : value_(&value), file_(&file), path_(std::move(path)) {}

  const Json& Value() const noexcept { return *value_; }
  const std::string& File() const noexcept { return *file_; }
  const std::string& Path() const noexcept { return path_; }

  bool IsNull() const noexcept { return value_->is_null(); }
  bool IsObject() const noexcept { return value_->is_object(); }
  bool IsArray() const noexcept { return value_->is_array(); }
  bool IsString() const noexcept { return value_->is_string(); }
  bool IsNumber() const noexcept { return value_->is_number(); }

  // A member that must be present; the value must be an object.
  JsonReader operator[](std::string_view key) const;
  // A member that may be absent.
  std::optional<JsonReader> Find(std::string_view key) const;
  // An element of an array.
  JsonReader At(std::size_t index) const;
  // The element count; the value must be an array.
  std::size_t Size() const;

  // Typed reads. Numbers must be numbers (an int must be whole and in range); a bool must be a bool.
  int Int() const;
  float Float() const;
  bool Bool() const;
  std::string String() const;

  void RequireObject() const;
  void RequireArray() const;
  [[noreturn]] void Fail(const std::string& reason) const;

  // The path of a member or element, as used in error texts ("children[2].components[0]").
  std::string MemberPath(std::string_view key) const;
  std::string ElementPath(std::size_t index) const;

private:
  const Json* value_;
  const std::string* file_;
  std::string path_;
};

// Reads a whole file as JSON. A missing file gives nullopt; a file that does not parse raises AssetError
// naming the file and the line and column of the fault.
std::optional<Json> ReadJsonFile(const std::string& fullPath, const std::string& displayName);

}  // namespace Engine
