// Typed reads from JSON asset files with file and field paths in every error.
#include "platform/assets/json_reader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace Engine {

// The root has an empty path, so its members get no leading dot: key "b" gives "b" at the root and
// "a.b" under "a".
std::string JsonReader::MemberPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

std::string JsonReader::ElementPath(std::size_t index) const {
  return path_ + "[" + std::to_string(index) + "]";
}

// Always throws, which is why Int can end on a call to it without a return.
void JsonReader::Fail(const std::string& reason) const { throw AssetError(*file_, path_, reason); }

void JsonReader::RequireObject() const {
  if (!value_->is_object()) Fail("expected an object");
}

void JsonReader::RequireArray() const {
  if (!value_->is_array()) Fail("expected a list");
}

JsonReader JsonReader::operator[](std::string_view key) const {
  auto found = Find(key);
  // The error carries the path of the absent member, not of the object that lacks it.
  if (!found) throw AssetError(*file_, MemberPath(key), "missing field");
  return *found;
}

// A member that is present but null still gives a reader. The reader points into the same Json and
// file name, so both must outlive it.
std::optional<JsonReader> JsonReader::Find(std::string_view key) const {
  RequireObject();
  auto it = value_->find(key);
  if (it == value_->end()) return std::nullopt;
  return JsonReader(*it, *file_, MemberPath(key));
}

JsonReader JsonReader::At(std::size_t index) const {
  RequireArray();
  if (index >= value_->size()) throw AssetError(*file_, ElementPath(index), "index out of range");
  return JsonReader((*value_)[index], *file_, ElementPath(index));
}

// The library's size() gives 1 for a number or string and 0 for null, so the array check has to
// come first.
std::size_t JsonReader::Size() const {
  RequireArray();
  return value_->size();
}

int JsonReader::Int() const {
  if (value_->is_number_integer()) {
    // Unsigned values count as integers too. Read as signed, 18446744073709551615 would wrap to -1
    // and pass the range check.
    if (value_->is_number_unsigned()) {
      auto v = value_->get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Fail("number out of range");
      return static_cast<int>(v);
    }
    auto v = value_->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("number out of range");
    return static_cast<int>(v);
  }
  // 3.0 and 1e3 are stored as floats and read as 3 and 1000, while 2.5 fails.
  if (value_->is_number_float()) {
    double d = value_->get<double>();
    if (std::floor(d) != d) Fail("expected a whole number");
    // This must precede the cast, because converting an out-of-range double to int is undefined.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) Fail("number out of range");
    return static_cast<int>(d);
  }
  Fail("expected a number");
}

float JsonReader::Float() const {
  if (!value_->is_number()) Fail("expected a number");
  const float value = static_cast<float>(value_->get<double>());
  // A number that JSON holds but a float cannot would become infinite and spread through every sum it meets.
  if (!std::isfinite(value)) Fail(value_->dump() + " is too large for a number of the engine");
  return value;
}

bool JsonReader::Bool() const {
  if (!value_->is_boolean()) Fail("expected true or false");
  return value_->get<bool>();
}

std::string JsonReader::String() const {
  if (!value_->is_string()) Fail("expected a text");
  return value_->get<std::string>();
}

std::optional<Json> ReadJsonFile(const std::string& fullPath, const std::string& displayName) {
  std::ifstream in(fullPath, std::ios::binary);
  // Any failure to open the file ends here, not only a missing one.
  if (!in) return std::nullopt;
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Report the line and column rather than the byte offset the parser gives.
    std::size_t offset = e.byte == 0 ? 0 : e.byte - 1;
    // Keeps the loop below inside the text.
    if (offset > text.size()) offset = text.size();
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
      if (text[i] == '\n') { ++line; column = 1; } else { ++column; }
    }
    throw AssetError(displayName, {}, "not valid JSON at line " + std::to_string(line) + ", column " +
                                          std::to_string(column));
  }
}

}  // namespace Engine
