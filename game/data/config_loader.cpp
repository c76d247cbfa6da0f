// Lenient reading of the configuration assets: every bad or missing value becomes a warning and a default.
#include "game/data/config_loader.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>

#include <fmt/format.h>

#include "platform/assets/asset_paths.h"
#include "platform/log/debug.h"

using nlohmann::json;

namespace {

// Coin amounts above this are taken for typing errors: a few wins would overflow the coin total.
constexpr int kMaxCoins = 1000000;

// `used` is the value kept instead, written out when it is a single value.
void Warn(const std::string& file, const std::string& path, const std::string& problem, const std::string& used = {}) {
  // An empty `used` also drops the space before it, so the message ends at "using the default";
  // with "5" it ends "using the default 5".
  Engine::Debug::LogWarning(
      fmt::format("{}: {}: {}; using the default{}{}", file, path, problem, used.empty() ? "" : " ", used));
}

// Reads the members of one JSON object into typed targets, warning about every value it cannot use.
class FieldReader {
public:
  // The object is kept by reference while the file name and path are copied, so the JSON must
  // outlive the reader.
  FieldReader(const json& object, std::string file, std::string path)
      : object_(object), file_(std::move(file)), path_(std::move(path)) {}

  // A whole number inside minimum..maximum; anything else keeps `out`.
  void Int(const char* name, int& out, int minimum = INT_MIN, int maximum = INT_MAX) {
    // `out` must already hold its default on entry: its text goes into the warnings, and returning
    // early is what keeps it.
    const json* value = Member(name, std::to_string(out));
    if (value == nullptr) return;
    // The test goes by how the number is written: 5 passes, while 5.0 is stored as a
    // floating-point value and is refused.
    if (!value->is_number_integer()) {
      Warn(file_, Path(name), "expected a whole number, found " + value->dump(), std::to_string(out));
      return;
    }
    // An unsigned value above LLONG_MAX would wrap when converted: 18446744073709551615 would
    // become -1 and pass an open lower bound. Pinned to LLONG_MAX it lies above every int maximum,
    // so the range test refuses it.
    const long long number = value->is_number_unsigned() && value->get<unsigned long long>() > LLONG_MAX
                                 ? LLONG_MAX
                                 : value->get<long long>();
    // The comparison happens in long long, before the cast to int, so 4294967297 is refused
    // instead of being cut down to 1. Both bounds are themselves accepted.
    if (number < minimum || number > maximum) {
      Warn(file_, Path(name), fmt::format("{} lies outside {}..{}", value->dump(), minimum, maximum),
           std::to_string(out));
      return;
    }
    out = static_cast<int>(number);
  }
  // A finite number inside minimum..maximum; anything else keeps `out`.
  void Float(const char* name, float& out, float minimum, float maximum) {
    const json* value = Member(name, fmt::format("{}", out));
    if (value == nullptr) return;
    // Whole numbers are accepted too. The type test must come first because get<double>() throws
    // on a text, and the finite test is needed because NaN compares false with both bounds and
    // would slip through the range check.
    if (!value->is_number() || !std::isfinite(value->get<double>())) {
      Warn(file_, Path(name), "expected a number, found " + value->dump(), fmt::format("{}", out));
      return;
    }
    const double number = value->get<double>();
    // The range is checked on the double, before rounding to float: with a maximum of 10, the
    // value 10.0000001 is refused although it would round to 10.
    if (number < minimum || number > maximum) {
      Warn(file_, Path(name), fmt::format("{} lies outside {}..{}", value->dump(), minimum, maximum),
           fmt::format("{}", out));
      return;
    }
    out = static_cast<float>(number);
  }
  // An empty text counts as a value and replaces `out`; a missing or non-text member leaves it
  // unchanged.
  void String(const char* name, std::string& out) {
    const json* value = Member(name);
    if (value == nullptr) return;
    if (!value->is_string()) {
      Warn(file_, Path(name), "expected a text");
      return;
    }
    out = value->get<std::string>();
  }
  // An enum by its value name or its number; only the declared values are accepted.
  template <class E>
  void Enum(const char* name, E& out, int count) {
    const json* value = Member(name, std::string(EnumName(out)));
    if (value == nullptr) return;
    if (value->is_string()) {
      // Walks the values 0 to count - 1, so the enum must be numbered from zero without gaps and
      // `count` must match it. Names are compared exactly, including case.
      for (int i = 0; i < count; ++i) {
        if (value->get<std::string>() == EnumName(static_cast<E>(i))) {
          out = static_cast<E>(i);
          return;
        }
      }
    } else if (value->is_number_integer() && value->get<long long>() >= 0 && value->get<long long>() < count) {
      out = static_cast<E>(value->get<int>());
      return;
    }
    // Reached by an unmatched name, a number out of bounds and a value of another type alike;
    // `out` is still unchanged here.
    Warn(file_, Path(name), "unknown value " + value->dump(), std::string(EnumName(out)));
  }
  // A list of records; an element that is not an object is skipped with a warning.
  template <class T>
  void List(const char* name, std::vector<T>& out, const std::function<void(FieldReader&, T&)>& readElement) {
    const json* value = Member(name);
    if (value == nullptr) return;
    if (!value->is_array()) {
      Warn(file_, Path(name), "expected a list");
      return;
    }
    // Records are gathered aside and replace `out` as a whole at the end, so defaults and file
    // entries never mix. A present but empty list, or one whose elements are all skipped,
    // therefore leaves `out` empty rather than at its default.
    std::vector<T> items;
    for (std::size_t i = 0; i < value->size(); ++i) {
      // The index is the position in the file, giving paths such as "fields.PlayerDatas[2]", to
      // which the element's reader appends the member name.
      const std::string elementPath = fmt::format("{}[{}]", Path(name), i);
      const json& element = (*value)[i];
      if (!element.is_object()) {
        Engine::Debug::LogWarning(fmt::format("{}: {}: expected a record; the element is skipped", file_, elementPath));
        continue;
      }
      FieldReader reader(element, file_, elementPath);
      // Every record starts from the defaults of T, so a bad member costs only that member and the
      // record is still added.
      T item{};
      readElement(reader, item);
      items.push_back(std::move(item));
    }
    out = std::move(items);
  }
  void Strings(const char* name, std::vector<std::string>& out) {
    const json* value = Member(name);
    if (value == nullptr) return;
    if (!value->is_array()) {
      Warn(file_, Path(name), "expected a list");
      return;
    }
    // Works as in List: the result replaces `out` as a whole, and an empty list empties it.
    std::vector<std::string> items;
    for (std::size_t i = 0; i < value->size(); ++i) {
      // Skipping a bad element moves the later ones forward: from ["a", 7, "b"], "b" ends up at
      // index 1, while the warning names index 1 of the file for the 7.
      if ((*value)[i].is_string()) items.push_back((*value)[i].get<std::string>());
      else Engine::Debug::LogWarning(fmt::format("{}: {}[{}]: expected a text; the element is skipped", file_, Path(name), i));
    }
    out = std::move(items);
  }

  const std::string& File() const { return file_; }

private:
  // Returns a pointer into the document, or null after warning that the member is missing. A
  // member written as JSON null does count as present, so it is the caller's type check that
  // refuses it.
  const json* Member(const char* name, const std::string& used = {}) {
    auto it = object_.find(name);
    if (it == object_.end()) {
      Warn(file_, Path(name), "missing", used);
      return nullptr;
    }
    return &*it;
  }
  std::string Path(const char* name) const { return path_.empty() ? name : path_ + "." + name; }

  // Refers into the parsed document, also for the readers of list elements, which must not be kept
  // beyond it.
  const json& object_;
  std::string file_;
  std::string path_;
};

// The "fields" object of a settings file of the given type, or nullopt (with a warning) when the file is not one.
std::optional<FieldReader> FieldsOf(const json& document, const std::string& typeName, const std::string& file) {
  if (!document.is_object()) {
    Engine::Debug::LogWarning(fmt::format("{}: not a settings asset; using the defaults of {}", file, typeName));
    return std::nullopt;
  }
  auto type = document.find("type");
  // A document without "type" is accepted; only a type that is present and differs, or is not a
  // text, turns the file down.
  if (type != document.end() && (!type->is_string() || type->get<std::string>() != typeName)) {
    Engine::Debug::LogWarning(fmt::format("{}: type: expected \"{}\"; using the defaults", file, typeName));
    return std::nullopt;
  }
  auto fields = document.find("fields");
  if (fields == document.end() || !fields->is_object()) {
    Engine::Debug::LogWarning(fmt::format("{}: fields: expected a record; using the defaults of {}", file, typeName));
    return std::nullopt;
  }
  // The reader points into `document`, so the caller must keep that alive while reading. The
  // "fields" prefix makes warnings show the full path, as in "fields.MaxLevel".
  return FieldReader(*fields, file, "fields");
}

// Parses a file; a missing or unreadable one gives a null document and a warning.
json ReadDocument(const std::filesystem::path& file, const std::string& typeName) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Engine::Debug::LogWarning(fmt::format("{}: missing; using the defaults of {}", file.string(), typeName));
    return nullptr;
  }
  // The false argument turns off exceptions: a syntax error yields a discarded value, which is
  // tested next. Without it, a malformed file would throw out of the loader.
  json document = json::parse(in, nullptr, false);
  if (document.is_discarded()) {
    Engine::Debug::LogWarning(fmt::format("{}: not valid JSON; using the defaults of {}", file.string(), typeName));
    return nullptr;
  }
  return document;
}

// Sets the name and hands the same pointer back, so an asset can be created and named in one
// expression.
template <class T>
std::shared_ptr<T> Named(std::shared_ptr<T> asset, const char* name) {
  asset->SetName(name);
  return asset;
}

}  // namespace

// The type name doubles as the resource name, so it must match the name of the shipped file.
std::filesystem::path ConfigLoader::DefaultFile(const std::string& typeName) {
  return Engine::AssetPaths::ResourceFile(typeName);
}

std::shared_ptr<GameConfig> ConfigLoader::GameConfigFromJson(const json& document, const std::string& fileName) {
  auto config = Named(std::make_shared<GameConfig>(), "GameConfig");
  // A null document skips FieldsOf, because ReadDocument has already warned about a file it could
  // not open or parse and a second warning would add nothing.
  auto fields = document.is_null() ? std::nullopt : FieldsOf(document, "GameConfig", fileName);
  if (fields) {
    fields->Float("DurationPopup", config->DurationPopup, 0.0f, 10.0f);
    fields->Int("WatchAdsMoney", config->WatchAdsMoney, 0, kMaxCoins);
    fields->Enum("LevelLoopType", config->LevelLoopType, 2);
    // The minimum of 1 also matters further down, where MaxLevel is the upper bound of a clamp
    // whose lower bound is 1.
    fields->Int("MaxLevel", config->MaxLevel, 1, 10000);
    // Read without bounds because its upper limit is MaxLevel, which may itself come from the
    // file; the check after this block handles the range.
    fields->Int("StartLoopLevel", config->StartLoopLevel);
    fields->Int("WinLevelMoney", config->WinLevelMoney, 0, kMaxCoins);
    fields->Int("PercentWinGiftPerLevel", config->PercentWinGiftPerLevel, 0, 100);
    fields->Int("ReceiveCoinWinFullItem", config->ReceiveCoinWinFullItem, 0, kMaxCoins);
  }
  // The level loop needs its first template inside 1..MaxLevel; anything else would map levels to templates
  // that do not exist (or divide by a zero-length loop).
  if (config->StartLoopLevel < 1 || config->StartLoopLevel > config->MaxLevel) {
    // Takes the nearest valid level rather than the default: with a MaxLevel of 20, 25 becomes 20
    // and 0 becomes 1. This runs without usable fields as well, and also catches a file that
    // lowers MaxLevel below the default StartLoopLevel.
    const int clamped = std::clamp(config->StartLoopLevel, 1, config->MaxLevel);
    Engine::Debug::LogWarning(fmt::format("{}: fields.StartLoopLevel: {} lies outside 1..{}; using {}", fileName,
                                          config->StartLoopLevel, config->MaxLevel, clamped));
    config->StartLoopLevel = clamped;
  }
  return config;
}

std::shared_ptr<ItemConfig> ConfigLoader::ItemConfigFromJson(const json& document, const std::string& fileName) {
  auto config = Named(std::make_shared<ItemConfig>(), "ItemConfig");
  auto fields = document.is_null() ? std::nullopt : FieldsOf(document, "ItemConfig", fileName);
  if (!fields) return config;
  fields->List<ItemData>("PlayerDatas", config->PlayerDatas, [](FieldReader& item, ItemData& data) {
    // A count of 1 means that only the value numbered 0 is accepted. The counts here have to grow
    // along with their enums, or new values are refused as unknown.
    item.Enum("TypeItem", data.TypeItem, 1);
    item.Int("Id", data.Id, 0);
    item.Enum("PurchaseType", data.PurchaseType, 4);
    item.String("ImageIcon", data.ImageIcon);
    item.Int("coin", data.coin, 0, kMaxCoins);
    item.Int("LevelUnlock", data.LevelUnlock, 0);
  });
  return config;
}

namespace {
// Shared by both reward lists, so their records follow the same format and limits.
void ReadDailyReward(FieldReader& item, DailyRewardData& data) {
  item.Enum("DailyRewardType", data.DailyRewardType, 2);
  item.String("Icon", data.Icon);
  item.String("SkinID", data.SkinID);
  item.Int("Value", data.Value, 0, kMaxCoins);
}
}  // namespace

std::shared_ptr<DailyRewardConfig> ConfigLoader::DailyRewardConfigFromJson(const json& document,
                                                                           const std::string& fileName) {
  auto config = Named(std::make_shared<DailyRewardConfig>(), "DailyRewardConfig");
  auto fields = document.is_null() ? std::nullopt : FieldsOf(document, "DailyRewardConfig", fileName);
  if (!fields) return config;
  fields->List<DailyRewardData>("DailyRewardDatas", config->DailyRewardDatas, ReadDailyReward);
  // Read independently of the first list: if one is missing or malformed, it keeps its default
  // while the other is still taken from the file.
  fields->List<DailyRewardData>("DailyRewardDatasLoop", config->DailyRewardDatasLoop, ReadDailyReward);
  return config;
}

std::shared_ptr<CountryConfig> ConfigLoader::CountryConfigFromJson(const json& document, const std::string& fileName) {
  auto config = Named(std::make_shared<CountryConfig>(), "CountryConfig");
  auto fields = document.is_null() ? std::nullopt : FieldsOf(document, "CountryConfig", fileName);
  if (!fields) return config;
  fields->List<CountryData>("CountryDatas", config->CountryDatas, [](FieldReader& item, CountryData& data) {
    item.String("Name", data.Name);
    item.String("Code", data.Code);
    item.String("Icon", data.Icon);
  });
  // A plain list of texts beside the records; nothing here checks it against the Icon values of
  // CountryDatas.
  fields->Strings("CountriesIcon", config->CountriesIcon);
  return config;
}

std::shared_ptr<SoundConfig> ConfigLoader::SoundConfigFromJson(const json& document, const std::string& fileName) {
  auto config = Named(std::make_shared<SoundConfig>(), "SoundConfig");
  auto fields = document.is_null() ? std::nullopt : FieldsOf(document, "SoundConfig", fileName);
  if (!fields) return config;
  fields->List<SoundData>("SoundDatas", config->SoundDatas, [](FieldReader& item, SoundData& data) {
    // The count comes from a constant instead of a literal, and it must cover the declared sound
    // types for their names to be found.
    item.Enum("SoundType", data.SoundType, kSoundTypeCount);
    item.Strings("Clips", data.Clips);
  });
  return config;
}

// The parsed document is a temporary that lives until the full expression ends, which covers the
// whole reading; the returned config holds its own copies of the values. The path text serves only
// to label warnings.
std::shared_ptr<GameConfig> ConfigLoader::LoadGameConfig(const std::filesystem::path& file) {
  return GameConfigFromJson(ReadDocument(file, "GameConfig"), file.string());
}
std::shared_ptr<ItemConfig> ConfigLoader::LoadItemConfig(const std::filesystem::path& file) {
  return ItemConfigFromJson(ReadDocument(file, "ItemConfig"), file.string());
}
std::shared_ptr<DailyRewardConfig> ConfigLoader::LoadDailyRewardConfig(const std::filesystem::path& file) {
  return DailyRewardConfigFromJson(ReadDocument(file, "DailyRewardConfig"), file.string());
}
std::shared_ptr<CountryConfig> ConfigLoader::LoadCountryConfig(const std::filesystem::path& file) {
  return CountryConfigFromJson(ReadDocument(file, "CountryConfig"), file.string());
}
std::shared_ptr<SoundConfig> ConfigLoader::LoadSoundConfig(const std::filesystem::path& file) {
  return SoundConfigFromJson(ReadDocument(file, "SoundConfig"), file.string());
}
