// Operations of the configuration records: skin unlock flags, random skins, country and sound lookups.
#include "game/data/config_types.h"

#include <algorithm>
#include <cctype>

#include "framework/helpers/c.h"
#include "game/data/data.h"
#include "platform/math/random.h"

namespace {
// The name's position in the list must equal the enum value. The cast to size_t turns a negative
// value into a huge index, so one comparison rejects both ends: TypePurchase value 4 against a
// list of 4 names gives "". The returned pointer refers to a string literal, so it outlives the
// temporary array.
template <class E, std::size_t N>
const char* NameIn(E value, const char* const (&names)[N]) {
  auto index = static_cast<std::size_t>(value);
  return index < N ? names[index] : "";
}
// Converts byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative char values, which bytes above 127 can be.
std::string AsciiUpper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
std::string AsciiLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

const char* EnumName(LevelLoopType value) { return NameIn(value, {"NormalLoop", "RandomLoop"}); }
const char* EnumName(TypeItem value) { return NameIn(value, {"Player"}); }
const char* EnumName(TypePurchase value) { return NameIn(value, {"Default", "Coin", "Ads", "UnlockLevel"}); }
const char* EnumName(DailyRewardType value) { return NameIn(value, {"Currency", "Skin"}); }
// The array size is deduced from the list, so the compiler does not notice a missing or swapped
// name. A new SoundType needs its name at the same position here and a higher kSoundTypeCount.
const char* EnumName(SoundType value) {
  return NameIn(value, {"BackgroundInGame", "BackgroundHome", "ClickButton", "CompletePurchase", "ClaimReward",
                        "WinGame", "LoseGame", "ShowPopupWin", "ShowPopupLose", "ManScream", "Rolling",
                        "FlappyBirdFly", "FlappyBirdHit", "CanonAttack", "BombExploxe", "MainFalling", "WaterSplash",
                        "TentaclesAppear", "ThornTrap", "RockFalling"});
}

// Stored progress hangs on this text: changing a skin's Id or its kind's name leaves the old flag
// behind and the skin reads as locked. Two records with the same kind and Id share one flag.
std::string ItemData::UnlockKey() const { return std::string(EnumName(TypeItem)) + "_" + std::to_string(Id); }

bool ItemData::IsUnlocked() const {
  Data::IdSkinCheckUnlocked = UnlockKey();
  return Data::IsSkinUnlocked();
}

// Const because the flag lives in the preference store, not in the record.
void ItemData::SetIsUnlocked(bool value) const {
  Data::IdSkinCheckUnlocked = UnlockKey();
  Data::SetIsSkinUnlocked(value);
}

// Compares levels only and neither reads nor sets the unlock flag. The bound is inclusive:
// LevelUnlock 5 is met at level 5.
bool ItemData::IsUnlockLevel() const {
  return PurchaseType == TypePurchase::UnlockLevel && Data::CurrentLevel() >= LevelUnlock;
}

std::vector<ItemData*> ItemConfig::ListItemDatasPlayer() {
  std::vector<ItemData*> items;
  for (auto& item : PlayerDatas) {
    if (item.TypeItem == TypeItem::Player) items.push_back(&item);
  }
  return items;
}

// A skin without a stored flag reads as locked, so Default skins need one written. Those already
// unlocked are skipped, which makes repeated calls write nothing new.
void ItemConfig::UnlockAllDefaultSkins() {
  for (const auto& item : PlayerDatas) {
    if (item.PurchaseType == TypePurchase::Default && !item.IsUnlocked()) item.SetIsUnlocked(true);
  }
}

void ItemConfig::Initialize() { UnlockAllDefaultSkins(); }

void ItemConfig::UnlockAllSkins() {
  for (const auto& item : PlayerDatas) item.SetIsUnlocked(true);
}

// Ignores the item kind; with duplicate ids the earlier entry wins.
ItemData* ItemConfig::GetPlayerDataById(int id) {
  for (auto& item : PlayerDatas) {
    if (item.Id == id) return &item;
  }
  return nullptr;
}

bool ItemConfig::FullAllItem() const {
  for (const auto& item : PlayerDatas) {
    if (!item.IsUnlocked()) return false;
  }
  return true;
}

ItemData* ItemConfig::GetRandomItem() {
  std::vector<ItemData*> locked;
  for (auto& item : PlayerDatas) {
    if (!item.IsUnlocked()) locked.push_back(&item);
  }
  // Must come before the draw, since an empty list has no valid index.
  if (locked.empty()) return nullptr;
  // Only the pointers are shuffled; PlayerDatas keeps its order.
  Zelvane::C::Shuffle(locked);
  return locked[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(locked.size())))];
}

bool ItemConfig::IsShowNoti() {
  const int coins = Data::CurrencyTotal();
  for (ItemData* item : ListItemDatasPlayer()) {
    if (!item->IsUnlocked() && item->PurchaseType == TypePurchase::Coin && item->coin <= coins) return true;
  }
  return false;
}

const CountryData* CountryConfig::GetDataByCode(const std::string& countryCode) const {
  // Only the argument is converted, so codes in the asset must be upper case: "vn" finds "VN", but
  // a stored "vn" is never matched.
  const std::string code = AsciiUpper(countryCode);
  for (const auto& country : CountryDatas) {
    if (country.Code == code) return &country;
  }
  // A separate pass, so that a "US" entry early in the list cannot win over a later exact match.
  for (const auto& country : CountryDatas) {
    if (country.Code == "US") return &country;
  }
  return nullptr;
}

const CountryData* CountryConfig::GetCountryDataByName(const std::string& name) const {
  const std::string wanted = AsciiLower(name);
  for (const auto& country : CountryDatas) {
    if (AsciiLower(country.Name) == wanted) return &country;
  }
  return nullptr;
}

std::string SoundData::GetRandomAudioClip() const {
  if (Clips.empty()) return {};
  return Clips[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(Clips.size())))];
}

const SoundData* SoundConfig::GetSoundDataByType(SoundType type) const {
  for (const auto& data : SoundDatas) {
    if (data.SoundType == type) return &data;
  }
  return nullptr;
}

bool SoundConfig::IsItemExistedBySoundType(SoundType type) const { return GetSoundDataByType(type) != nullptr; }

// Existing entries keep their order and the added ones follow. With two WinGame entries at the
// start, 19 kinds are appended, giving 21, and the second WinGame is then dropped, leaving 20. The
// list is replaced at the end, so pointers from GetSoundDataByType do not survive this call.
void SoundConfig::UpdateSoundDatas() {
  for (int kind = 0; kind < kSoundTypeCount; ++kind) {
    if (!IsItemExistedBySoundType(static_cast<SoundType>(kind))) {
      SoundDatas.push_back(SoundData{static_cast<SoundType>(kind), {}});
    }
  }
  std::vector<SoundData> unique;
  for (const auto& data : SoundDatas) {
    bool seen = std::any_of(unique.begin(), unique.end(), [&](const SoundData& d) { return d.SoundType == data.SoundType; });
    if (!seen) unique.push_back(data);
  }
  SoundDatas = std::move(unique);
}
