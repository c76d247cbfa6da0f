// The game's configuration assets and their records: tuning values, the skin list, the daily-reward lists, the
// country list and the sound list. Loaded from JSON by config_loader.h; read through ConfigController's statics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/scriptable_object.h"

enum class LevelLoopType : std::int32_t { NormalLoop = 0, RandomLoop = 1 };
enum class TypeItem : std::int32_t { Player = 0 };
enum class TypePurchase : std::int32_t { Default = 0, Coin = 1, Ads = 2, UnlockLevel = 3 };
enum class DailyRewardType : std::int32_t { Currency = 0, Skin = 1 };
enum class SoundType : std::int32_t {
  BackgroundInGame = 0, BackgroundHome = 1, ClickButton = 2, CompletePurchase = 3, ClaimReward = 4, WinGame = 5,
  LoseGame = 6, ShowPopupWin = 7, ShowPopupLose = 8, ManScream = 9, Rolling = 10, FlappyBirdFly = 11,
  FlappyBirdHit = 12, CanonAttack = 13, BombExploxe = 14, MainFalling = 15, WaterSplash = 16, TentaclesAppear = 17,
  ThornTrap = 18, RockFalling = 19,
};
inline constexpr int kSoundTypeCount = 20;

// The value names as content writes them ("Player", "Coin", "MainFalling"); "" for a value without a name.
const char* EnumName(LevelLoopType value);
const char* EnumName(TypeItem value);
const char* EnumName(TypePurchase value);
const char* EnumName(DailyRewardType value);
const char* EnumName(SoundType value);

// Editor markers; they carry no behaviour at run time.
struct ReadOnlyAttribute {};
struct GUIDAttribute {};

class GameConfig : public Engine::ScriptableObject {
public:
  // User interface
  float DurationPopup = 0.5f;
  int WatchAdsMoney = 1000;
  // Level
  ::LevelLoopType LevelLoopType = ::LevelLoopType::NormalLoop;
  int MaxLevel = 2;
  int StartLoopLevel = 0;
  // Gameplay
  int WinLevelMoney = 100;
  int PercentWinGiftPerLevel = 10;
  int ReceiveCoinWinFullItem = 5000;
};

// One skin. Pictures are sprite names.
class ItemData {
public:
  virtual ~ItemData() = default;

  ::TypeItem TypeItem = ::TypeItem::Player;
  int Id = 0;
  TypePurchase PurchaseType = TypePurchase::Default;
  std::string ImageIcon;
  int coin = 0;
  int LevelUnlock = 0;

  // The unlock flag in the preference store, under "<kind name>_<id>" ("Player_3").
  std::string UnlockKey() const;
  bool IsUnlocked() const;
  void SetIsUnlocked(bool value) const;
  // An UnlockLevel skin whose level the player has reached.
  bool IsUnlockLevel() const;
};

class ThemeData : public ItemData {
public:
  std::string WallMaterial;
};

class ItemConfig : public Engine::ScriptableObject {
public:
  std::vector<ItemData> PlayerDatas;

  // The Player items, in list order. The pointers stay valid while PlayerDatas is not changed.
  std::vector<ItemData*> ListItemDatasPlayer();
  void UnlockAllDefaultSkins();
  void Initialize();
  void UnlockAllSkins();
  ItemData* GetPlayerDataById(int id);
  // True when every skin is unlocked (an empty list too).
  bool FullAllItem() const;
  // A random locked skin: the locked items are shuffled and one is drawn; nullptr when all are unlocked.
  ItemData* GetRandomItem();
  // True when some locked Coin skin costs no more than the player's coins.
  bool IsShowNoti();
};

struct DailyRewardData {
  ::DailyRewardType DailyRewardType = ::DailyRewardType::Currency;
  std::string Icon;
  std::string SkinID;
  int Value = 0;
};

class DailyRewardConfig : public Engine::ScriptableObject {
public:
  std::vector<DailyRewardData> DailyRewardDatas;      // the calendar's first run
  std::vector<DailyRewardData> DailyRewardDatasLoop;  // the list used after the first run
};

struct CountryData {
  std::string Name;
  std::string Code;
  std::string Icon;
};

class CountryConfig : public Engine::ScriptableObject {
public:
  std::vector<CountryData> CountryDatas;
  std::vector<std::string> CountriesIcon;

  // The entry of the code (compared upper-cased), else the "US" entry, else nullptr.
  const CountryData* GetDataByCode(const std::string& countryCode) const;
  // The entry whose name equals `name` ignoring case, else nullptr.
  const CountryData* GetCountryDataByName(const std::string& name) const;
};

struct SoundData {
  ::SoundType SoundType = ::SoundType::BackgroundInGame;
  std::vector<std::string> Clips;  // audio clip names

  // A clip at a uniform random index, or "" when there is none.
  std::string GetRandomAudioClip() const;
};

class SoundConfig : public Engine::ScriptableObject {
public:
  std::vector<SoundData> SoundDatas;

  // The first entry of the kind, or nullptr.
  const SoundData* GetSoundDataByType(SoundType type) const;
  bool IsItemExistedBySoundType(SoundType type) const;
  // Editing step: appends an empty entry for every missing kind (in value order) and keeps only the first entry
  // of each kind.
  void UpdateSoundDatas();
};
