// Configuration assets: the shipped files, lenient loading of damaged ones, the skin operations, the country
// lookup and the controller that publishes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include <fmt/format.h>

#include "game/data/config_controller.h"
#include "game/data/config_loader.h"
#include "game/data/data.h"
#include "platform/assets/asset_paths.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/log_capture.h"
#include "platform/math/random.h"
#include "platform/prefs/player_prefs.h"

using nlohmann::json;

namespace {

// Checks the configuration loaders, the lookups and skin operations on their results, and the
// controller that publishes them. The shipped JSON files are read from the source tree and must
// load without a warning, while hand-built documents show which default replaces a bad value and
// how many warnings that costs. Unlock flags, coins and the current level live in the preference
// store, so the fixture opens a new in-memory store around each test. The controller's published
// objects are static instead, and the test that uses them resets them before and after.
std::filesystem::path AssetsRoot() { return std::filesystem::path(ZELVANE_SOURCE_DIR) / "assets"; }
std::filesystem::path Shipped(const std::string& type) { return AssetsRoot() / "Resources" / (type + ".json"); }

class Config : public ::testing::Test {
protected:
  // The empty store lets tests rely on no skin being unlocked and no coins being held. The fixed
  // seed makes the random gift and clip draws repeat from run to run.
  void SetUp() override {
    Engine::PlayerPrefs::OpenInMemory();
    Engine::Random::InitState(5);
  }
  void TearDown() override { Engine::PlayerPrefs::Close(); }
};

// Fields not passed here keep the ItemData defaults; a test that needs LevelUnlock sets it
// afterwards.
ItemData Skin(int id, TypePurchase purchase, int coin = 0) {
  ItemData item;
  item.Id = id;
  item.PurchaseType = purchase;
  item.coin = coin;
  return item;
}

}  // namespace

TEST_F(Config, ShippedAssetsLoadCleanly) {
  // The capture has to exist before the first load, because the zero warnings expected below cover
  // all five files together.
  Engine::LogCapture log;
  auto game = ConfigLoader::LoadGameConfig(Shipped("GameConfig"));
  auto items = ConfigLoader::LoadItemConfig(Shipped("ItemConfig"));
  auto daily = ConfigLoader::LoadDailyRewardConfig(Shipped("DailyRewardConfig"));
  auto countries = ConfigLoader::LoadCountryConfig(Shipped("CountryConfig"));
  auto sounds = ConfigLoader::LoadSoundConfig(Shipped("SoundConfig"));
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);

  EXPECT_EQ(game->MaxLevel, 36);
  EXPECT_GT(game->StartLoopLevel, 2);  // past the two tutorial levels
  EXPECT_LE(game->StartLoopLevel, game->MaxLevel);

  ASSERT_GE(items->PlayerDatas.size(), 12u);
  std::set<int> ids;
  for (const auto& item : items->PlayerDatas) {
    // insert reports false in second when the id is already in the set, so the second holder of an
    // id is the one named.
    EXPECT_TRUE(ids.insert(item.Id).second) << "duplicate skin id " << item.Id;
    EXPECT_FALSE(item.ImageIcon.empty());
    if (item.PurchaseType == TypePurchase::Coin) {
      EXPECT_GT(item.coin, 0);
    }
    if (item.PurchaseType == TypePurchase::UnlockLevel) {
      EXPECT_GE(item.LevelUnlock, 1);
    }
  }
  // Every picture a configuration names is shipped; a skin's id is its place in the character's skin list.
  const auto sprites = AssetsRoot() / "Sprites";
  for (const auto& item : items->PlayerDatas) {
    EXPECT_TRUE(std::filesystem::exists(sprites / (item.ImageIcon + ".png"))) << item.ImageIcon;
    // Ids count from 0 and picture names from 1 with two digits: id 0 needs skins/skin_01 and id
    // 11 needs skins/skin_12.
    EXPECT_EQ(item.ImageIcon, fmt::format("skins/skin_{:02}", item.Id + 1)) << "skin " << item.Id;
  }
  // The calendar runs 28 days in each list.
  EXPECT_EQ(daily->DailyRewardDatas.size(), 28u);
  EXPECT_EQ(daily->DailyRewardDatasLoop.size(), 28u);
  // The loop goes over pointers because an initializer list of the vectors themselves would copy
  // both.
  for (const auto* list : {&daily->DailyRewardDatas, &daily->DailyRewardDatasLoop}) {
    for (const auto& day : *list) EXPECT_TRUE(std::filesystem::exists(sprites / (day.Icon + ".png"))) << day.Icon;
  }
  // Has to be an ASSERT: the next line dereferences the result, and the lookup gives null for an
  // id that is not listed.
  ASSERT_NE(items->GetPlayerDataById(0), nullptr);  // the skin in use on a fresh install is free
  EXPECT_EQ(items->GetPlayerDataById(0)->PurchaseType, TypePurchase::Default);

  EXPECT_FALSE(daily->DailyRewardDatas.empty());
  EXPECT_FALSE(daily->DailyRewardDatasLoop.empty());

  ASSERT_EQ(countries->CountryDatas.size(), 242u);
  std::vector<std::string> codes;
  for (const auto& country : countries->CountryDatas) {
    codes.push_back(country.Code);
    EXPECT_EQ(country.Code.size(), 2u);
    EXPECT_TRUE(std::all_of(country.Code.begin(), country.Code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
    EXPECT_FALSE(country.Name.empty());
  }
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  // is_sorted accepts equal neighbours, so a repeated code would pass the check above; comparing
  // with the size of a set rules it out.
  EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
  for (const char* absent : {"BV", "CC", "GS", "HM", "PN", "TF", "UM", "VA"}) {
    EXPECT_EQ(std::count(codes.begin(), codes.end(), absent), 0) << absent;
  }
  EXPECT_EQ(codes.front(), "AD");
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "XK"), 1);

  // With as many entries as there are sound kinds, and each kind found in the loop below, no kind
  // can be listed twice.
  ASSERT_EQ(sounds->SoundDatas.size(), static_cast<std::size_t>(kSoundTypeCount));
  for (int kind = 0; kind < kSoundTypeCount; ++kind) {
    const SoundData* data = sounds->GetSoundDataByType(static_cast<SoundType>(kind));
    ASSERT_NE(data, nullptr) << EnumName(static_cast<SoundType>(kind));
    // A list without clips yields an empty string, so this fails for a kind that has no sound. It
    // makes one draw per kind and does not look at each clip.
    EXPECT_FALSE(data->GetRandomAudioClip().empty());
  }
}

TEST_F(Config, MaxLevelMatchesTheLevelTemplates) {
  const auto levels = AssetsRoot() / "Resources" / "Levels";
  int templates = 0;
  // directory_iterator throws on a missing directory; with this test the count stays 0 and the
  // test is skipped instead.
  if (std::filesystem::is_directory(levels)) {
    for (const auto& entry : std::filesystem::directory_iterator(levels)) {
      const std::string name = entry.path().filename().string();
      // rfind with start position 0 can match at the very beginning only, which makes it a prefix
      // test.
      if (name.rfind("Level ", 0) == 0 && entry.path().extension() == ".json") ++templates;
    }
  }
  if (templates == 0) GTEST_SKIP() << "no level templates yet";
  EXPECT_EQ(ConfigLoader::LoadGameConfig(Shipped("GameConfig"))->MaxLevel, templates);
  // The count alone would miss a gap. Files for levels 1, 2 and 4 count as three, and the loop
  // then fails on level 3.
  for (int n = 1; n <= templates; ++n) {
    EXPECT_TRUE(std::filesystem::exists(levels / ("Level " + std::to_string(n) + ".json"))) << n;
  }
}

TEST_F(Config, DamagedAssetsKeepDefaultsAndWarn) {
  // The expected values are those after loading, and warnings is the exact total. In the "missing
  // fields" case two of the eight settings are given, so the other six each warn; its
  // StartLoopLevel 10 lies within 1..30 and adds nothing.
  struct Case {
    const char* name;
    json document;
    int maxLevel, startLoop, winMoney;
    float duration;
    LevelLoopType loop;
    std::size_t warnings;
  };
  // A document that cannot be used keeps every default, and the default StartLoopLevel 0 is then moved into
  // 1..MaxLevel with a second warning.
  const Case cases[] = {
      {"not an object", json::array({1, 2}), 2, 1, 100, 0.5f, LevelLoopType::NormalLoop, 2},
      {"wrong type name", {{"type", "ItemConfig"}, {"fields", json::object()}}, 2, 1, 100, 0.5f, LevelLoopType::NormalLoop, 2},
      {"fields not a record", {{"type", "GameConfig"}, {"fields", 3}}, 2, 1, 100, 0.5f, LevelLoopType::NormalLoop, 2},
      {"bad values",
       {{"type", "GameConfig"},
        {"fields",
         {{"DurationPopup", "fast"}, {"WatchAdsMoney", 1000}, {"LevelLoopType", "Sideways"}, {"MaxLevel", 0},
          {"StartLoopLevel", 3}, {"WinLevelMoney", 12.5}, {"PercentWinGiftPerLevel", 10},
          {"ReceiveCoinWinFullItem", 5000}}}},
       2, 2, 100, 0.5f, LevelLoopType::NormalLoop, 5},  // four bad fields, then StartLoopLevel 3 > MaxLevel 2
      {"missing fields", {{"type", "GameConfig"}, {"fields", {{"MaxLevel", 30}, {"StartLoopLevel", 10}}}},
       30, 10, 100, 0.5f, LevelLoopType::NormalLoop, 6},
      {"good values with a number enum",
       {{"type", "GameConfig"},
        {"fields",
         {{"DurationPopup", 0.25}, {"WatchAdsMoney", 1000}, {"LevelLoopType", 1}, {"MaxLevel", 10},
          {"StartLoopLevel", 4}, {"WinLevelMoney", 50}, {"PercentWinGiftPerLevel", 10},
          {"ReceiveCoinWinFullItem", 5000}}}},
       10, 4, 50, 0.25f, LevelLoopType::RandomLoop, 0},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so that the count starts from zero and warnings of earlier
    // cases are not included.
    Engine::LogCapture log;
    auto config = ConfigLoader::GameConfigFromJson(c.document, "GameConfig.json");
    EXPECT_EQ(config->MaxLevel, c.maxLevel) << c.name;
    EXPECT_EQ(config->StartLoopLevel, c.startLoop) << c.name;
    EXPECT_EQ(config->WinLevelMoney, c.winMoney) << c.name;
    // Exact comparison of floats works here because 0.5 and 0.25 have exact binary forms.
    EXPECT_EQ(config->DurationPopup, c.duration) << c.name;
    EXPECT_EQ(config->LevelLoopType, c.loop) << c.name;
    EXPECT_EQ(log.Count(Engine::LogType::Warning), c.warnings) << c.name;
  }

  Engine::LogCapture log;
  // A file that does not exist still gives a usable, empty configuration rather than null, so it
  // can be dereferenced at once.
  auto missing = ConfigLoader::LoadItemConfig(AssetsRoot() / "Resources" / "NoSuchConfig.json");
  EXPECT_TRUE(missing->PlayerDatas.empty());
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "NoSuchConfig.json"));

  log.Clear();
  json items = {{"type", "ItemConfig"},
                {"fields",
                 {{"PlayerDatas",
                   json::array({{{"TypeItem", "Player"}, {"Id", 1}, {"PurchaseType", "Coin"}, {"ImageIcon", "a"},
                                 {"coin", "cheap"}, {"LevelUnlock", 0}},
                                7,
                                {{"TypeItem", "Player"}, {"Id", 2}, {"PurchaseType", "Ads"}, {"ImageIcon", "b"},
                                 {"coin", 0}, {"LevelUnlock", 0}}})}}}};
  auto parsed = ConfigLoader::ItemConfigFromJson(items, "ItemConfig.json");
  ASSERT_EQ(parsed->PlayerDatas.size(), 2u);  // the element that is not a record is skipped
  // The price "cheap" is not a number: the field falls back to 0 while the rest of the record is
  // kept.
  EXPECT_EQ(parsed->PlayerDatas[0].coin, 0);
  // This record is third in the document and second in the result, since the 7 before it was
  // dropped.
  EXPECT_EQ(parsed->PlayerDatas[1].PurchaseType, TypePurchase::Ads);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "fields.PlayerDatas[0].coin"));
  // The path in a warning counts places in the document, not in the result: index 1 is the 7,
  // although the parsed list holds the Ads skin there.
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "fields.PlayerDatas[1]"));
}

// Every game setting has its range: a value outside it is refused with a warning that names the file, the field,
// the value and the value kept, and the setting keeps its default.
TEST_F(Config, OutOfRangeSettingsAreNamedAndKeepTheirDefault) {
  struct Case {
    const char* field;
    json value;
    const char* used;
    // Integer and float settings are both read as double, so one table can hold them all.
    std::function<double(const GameConfig&)> read;
    double expected;
  };
  const auto maxLevel = [](const GameConfig& c) { return c.MaxLevel; };
  const auto winMoney = [](const GameConfig& c) { return c.WinLevelMoney; };
  const auto gift = [](const GameConfig& c) { return c.PercentWinGiftPerLevel; };
  const auto adsMoney = [](const GameConfig& c) { return c.WatchAdsMoney; };
  const auto fullItemCoins = [](const GameConfig& c) { return c.ReceiveCoinWinFullItem; };
  const auto popupDuration = [](const GameConfig& c) { return c.DurationPopup; };
  const Case cases[] = {
      {"WinLevelMoney", -100, "100", winMoney, 100},
      {"WinLevelMoney", 2000000000, "100", winMoney, 100},
      {"PercentWinGiftPerLevel", -10, "10", gift, 10},
      {"PercentWinGiftPerLevel", 250, "10", gift, 10},
      {"MaxLevel", 0, "2", maxLevel, 2},
      {"MaxLevel", -3, "2", maxLevel, 2},
      {"MaxLevel", 1e300, "2", maxLevel, 2},
      {"WatchAdsMoney", -1, "1000", adsMoney, 1000},
      {"ReceiveCoinWinFullItem", -5000, "5000", fullItemCoins, 5000},
      {"DurationPopup", -0.5, "0.5", popupDuration, 0.5},
      {"DurationPopup", 1e30, "0.5", popupDuration, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} = {}", c.field, c.value.dump()));
    // A complete and valid record, so the single field replaced below is the sole cause of a
    // warning. StartLoopLevel is 1 because a refused MaxLevel falls back to 2, and 1 still lies
    // within 1..2; a larger start level would bring a second warning.
    json fields = {{"DurationPopup", 0.5},     {"WatchAdsMoney", 1000},  {"LevelLoopType", 0},
                   {"MaxLevel", 2},            {"StartLoopLevel", 1},    {"WinLevelMoney", 100},
                   {"PercentWinGiftPerLevel", 10}, {"ReceiveCoinWinFullItem", 5000}};
    fields[c.field] = c.value;
    Engine::LogCapture log;
    auto config = ConfigLoader::GameConfigFromJson({{"type", "GameConfig"}, {"fields", fields}}, "GameConfig.json");
    EXPECT_EQ(c.read(*config), c.expected);
    // The exact count also protects the next line, since front() on an empty list is undefined.
    ASSERT_EQ(log.Count(Engine::LogType::Warning), 1u);
    const std::string warning = log.Entries().front().message;
    // The refused value is looked for in its JSON spelling, as dump() writes it, so the message
    // has to print it the same way.
    for (const std::string& part : {std::string("GameConfig.json"), std::string("fields.") + c.field,
                                    c.value.dump(), std::string("using the default ") + c.used}) {
      EXPECT_NE(warning.find(part), std::string::npos) << warning << " lacks " << part;
    }
  }
}

TEST_F(Config, SkinUnlockFlagsAndRandomGift) {
  ItemConfig config;
  config.PlayerDatas = {Skin(0, TypePurchase::Default), Skin(3, TypePurchase::Coin, 200), Skin(4, TypePurchase::Ads)};
  EXPECT_EQ(config.PlayerDatas[1].UnlockKey(), "Player_3");

  config.UnlockAllDefaultSkins();
  // The fallback of -1 tells a stored flag from a key that was not written.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("Player_0", -1), 1);
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Player_3"));
  EXPECT_FALSE(config.FullAllItem());

  // With no coins stored, the locked Ads skin does not raise the notice although its coin field is
  // 0; a skin sold for coins must be affordable.
  EXPECT_FALSE(config.IsShowNoti());
  Engine::PlayerPrefs::SetInt("CURRENCY_TOTAL", 200);
  // The balance of 200 equals the price of skin 3, so an exact match is enough.
  EXPECT_TRUE(config.IsShowNoti());

  // Repeated draws, because one could miss skin 0 by luck; it is already unlocked and must not be
  // offered as a gift.
  for (int i = 0; i < 20; ++i) {
    ItemData* gift = config.GetRandomItem();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->Id == 3 || gift->Id == 4);
  }
  config.PlayerDatas[2].SetIsUnlocked(true);
  // Skin 3 is now the last locked one. Comparing addresses shows that the gift points into
  // PlayerDatas itself, so the pointer is good only while that vector is not resized.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(config.GetRandomItem(), &config.PlayerDatas[1]);

  config.UnlockAllSkins();
  EXPECT_TRUE(config.FullAllItem());
  // With nothing left to give the result is null, which callers have to check for.
  EXPECT_EQ(config.GetRandomItem(), nullptr);

  // A free skin whose flag was cleared is unlocked again at the next start.
  Engine::PlayerPrefs::SetInt("Player_0", 0);
  config.Initialize();
  EXPECT_TRUE(config.PlayerDatas[0].IsUnlocked());

  ItemData levelSkin = Skin(9, TypePurchase::UnlockLevel);
  // The skin asks for level 5: the check fails while no level is stored and passes as soon as the
  // current level is exactly 5.
  levelSkin.LevelUnlock = 5;
  EXPECT_FALSE(levelSkin.IsUnlockLevel());
  Data::SetCurrentLevel(5);
  EXPECT_TRUE(levelSkin.IsUnlockLevel());
  // An empty list counts as fully unlocked.
  EXPECT_TRUE(ItemConfig().FullAllItem());
}

TEST_F(Config, CountryLookups) {
  CountryConfig config;
  config.CountryDatas = {{"Germany", "DE", ""}, {"United States", "US", ""}, {"Viet Nam", "VN", ""}};
  EXPECT_EQ(config.GetDataByCode("vn")->Name, "Viet Nam");
  // An unknown code falls back to the United States entry, unlike an unknown name below, which
  // gives null.
  EXPECT_EQ(config.GetDataByCode("zz")->Code, "US");
  EXPECT_EQ(config.GetCountryDataByName("GERMANY")->Code, "DE");
  EXPECT_EQ(config.GetCountryDataByName("France"), nullptr);
  // Index 1 is the United States; without that entry the fallback has nothing to return and an
  // unknown code gives null too.
  config.CountryDatas.erase(config.CountryDatas.begin() + 1);
  EXPECT_EQ(config.GetDataByCode("zz"), nullptr);
}

TEST_F(Config, SoundListRepair) {
  SoundConfig config;
  config.SoundDatas = {{SoundType::WinGame, {"w1"}}, {SoundType::ClickButton, {}}, {SoundType::WinGame, {"w2"}}};
  // Repair keeps the first entry of a kind, drops later ones and adds the kinds that are absent.
  // Here the second WinGame entry with "w2" goes, ClickButton stays at index 1 despite having no
  // clips, and the first added kind lands at index 2.
  config.UpdateSoundDatas();
  ASSERT_EQ(config.SoundDatas.size(), static_cast<std::size_t>(kSoundTypeCount));
  EXPECT_EQ(config.SoundDatas[0].SoundType, SoundType::WinGame);
  EXPECT_EQ(config.SoundDatas[0].Clips, std::vector<std::string>{"w1"});
  EXPECT_EQ(config.SoundDatas[1].SoundType, SoundType::ClickButton);
  EXPECT_EQ(config.SoundDatas[2].SoundType, SoundType::BackgroundInGame);
  EXPECT_EQ(config.GetSoundDataByType(SoundType::ClickButton)->GetRandomAudioClip(), "");
}

TEST_F(Config, ControllerPublishesAtCreationAndUnlocksFreeSkins) {
  Engine::HeadlessDriver driver;
  // The root must be set before the component is added, because the controller loads its files
  // during AddComponent: the checks below run without a driver step in between.
  Engine::AssetPaths::SetRoot(AssetsRoot());
  // The published configurations are static and would otherwise still hold what an earlier test
  // left there.
  ConfigController::ResetPublished();
  auto* object = Engine::GameObject::Create("ConfigController");
  auto* controller = object->AddComponent<ConfigController>();
  ASSERT_TRUE(ConfigController::Game);
  // The published object is the controller's own configuration, not a second load of it.
  EXPECT_EQ(ConfigController::Game, controller->gameConfig);
  EXPECT_EQ(ConfigController::Game->MaxLevel, 36);
  ASSERT_TRUE(ConfigController::ItemConfig && ConfigController::Sound && ConfigController::DailyRewardConfig &&
              ConfigController::CountryConfig);
  for (const auto& item : ConfigController::ItemConfig->PlayerDatas) {
    // Holds in both directions because the store began empty: free skins were unlocked by the
    // controller, and no other flag was written.
    EXPECT_EQ(item.IsUnlocked(), item.PurchaseType == TypePurchase::Default) << item.Id;
  }
  ConfigController::ResetPublished();
}
