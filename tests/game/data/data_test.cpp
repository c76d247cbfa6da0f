// The game's player data: every key with its default and a round trip through a reopened store, the read rules,
// the notifications of the setters, the daily-reward window and damaged stored values.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/data/constant.h"
#include "game/data/data.h"
#include "game/gameplay/core/event_controller.h"
#include "platform/log/log_capture.h"
#include "platform/prefs/player_prefs.h"
#include "platform/system/clock.h"
#include "platform/system/timezone.h"

using Engine::PlayerPrefs;

namespace {

// Handlers attached to static notifications append here, so the list is shared by the whole
// program. SetUp empties it, and the setter test empties it again before each case so that a
// comparison covers one setter call alone.
std::vector<std::string> gRaised;

// The handler is bound to the address of a Recorder, so the object has to stay in place and alive
// for as long as it is subscribed.
struct Recorder {
  std::string name;
  void Raised() { gRaised.push_back(name); }
};

class PlayerData : public ::testing::Test {
protected:
  // The clock and zone are fixed before anything is read, because some defaults are computed from
  // the current time. 10:30 UTC in the +2 h zone is 12:30 local, which is the time seen in the
  // expected date texts.
  void SetUp() override {
    System::TimeZoneInfo::SetLocal(System::TimeZoneInfo::CreateFixed(System::TimeSpan::FromHours(2), "test"));
    System::Clock::SetManual(System::DateTime(2024, 3, 15, 10, 30, 0, System::DateTimeKind::Utc));
    // The process id keeps test processes that run at the same time from opening the same store
    // file.
    path_ = std::filesystem::temp_directory_path() / ("gamedata_prefs_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path_);
    PlayerPrefs::Open(path_);
    gRaised.clear();
  }
  // The store is closed before its files are deleted. The -wal and -shm names are the side files
  // that SQLite keeps next to a database in write-ahead mode.
  void TearDown() override {
    PlayerPrefs::Close();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix);
    System::Clock::UseSystemClock();
    System::TimeZoneInfo::SetLocal(nullptr);
    // The notifications are static and outlive the test, while their handlers point at locals of
    // the test body. Without this step a setter called in a later test would reach destroyed
    // objects.
    for (Notification* n : Notifications()) n->Clear();
  }
  // The order matters: the setter test pairs these pointers by index with its own array of names,
  // so a new entry must go to the same position in both.
  static std::vector<Notification*> Notifications() {
    return {&EventController::OnDebugChanged,        &EventController::SaveCurrencyTotal,
            &EventController::CurrencyTotalChanged,  &EventController::CurrentLevelChanged,
            &EventController::OnSoundChanged,        &EventController::CurrentPlayerSkinChanged,
            &EventController::OnWinLevel,            &EventController::OnLoseLevel};
  }
  // Closing and opening the same path makes the following reads depend on what reached the file,
  // not on values held by the open store. Nothing is deleted in between.
  void Reopen() {
    PlayerPrefs::Close();
    PlayerPrefs::Open(path_);
  }
  std::filesystem::path path_;
};

// Getters of different types are compared through one text form, so a single loop can check
// booleans, numbers and optional texts.
struct KeyCase {
  const char* key;
  std::function<std::string()> read;
  std::string fresh;               // what a fresh install reads
  std::function<void()> write;     // stores a value other than the default
  std::string written;             // what it then reads
};

std::string B(bool v) { return v ? "true" : "false"; }
std::string I(int v) { return std::to_string(v); }
// The quotes keep a present text apart from a missing one: a stored none would read as 'none' with
// quotes, a missing entry as plain none.
std::string T(const std::optional<std::string>& v) { return v ? "'" + *v + "'" : "none"; }

// All rows are written before any is read back, so a row must not disturb another one. The skin
// getter and setter work on the key held in IdSkinCheckUnlocked, which is why both functions of
// the Player_3 row set it first. The default of the last claim is the fixed clock minus one day.
std::vector<KeyCase> AllKeys() {
  return {
      {"IS_FIRST_OPEN_GAME", [] { return B(Data::IsFirstOpenGame()); }, "false", [] { Data::SetIsFirstOpenGame(true); }, "true"},
      {"IS_TESTING", [] { return B(Data::IsTesting()); }, "false", [] { Data::SetIsTesting(true); }, "true"},
      {"IS_WIN", [] { return B(Data::IsWin()); }, "true", [] { Data::SetIsWin(false); }, "false"},
      {"INDEX_LEVEL_CURRENT", [] { return I(Data::CurrentLevel()); }, "1", [] { Data::SetCurrentLevel(7); }, "7"},
      {"BACKGROUND_SOUND_STATE", [] { return B(Data::BgSoundState()); }, "true", [] { Data::SetBgSoundState(false); }, "false"},
      {"FX_SOUND_STATE", [] { return B(Data::FxSoundState()); }, "true", [] { Data::SetFxSoundState(false); }, "false"},
      {"VIBRATE_STATE", [] { return B(Data::VibrateState()); }, "true", [] { Data::SetVibrateState(false); }, "false"},
      {"CURRENCY_TOTAL", [] { return I(Data::CurrencyTotal()); }, "0", [] { Data::SetCurrencyTotal(-250); }, "-250"},
      {"DATE_TIME_START", [] { return Data::DateTimeStart(); }, "03/15/2024 12:30:00",
       [] { Data::SetDateTimeStart("01/02/2023 08:09:10"); }, "01/02/2023 08:09:10"},
      {"LAST_DAILY_REWARD_CLAIM", [] { return Data::LastDailyRewardClaimed(); }, "03/14/2024 12:30:00",
       [] { Data::SetLastDailyRewardClaimed("03/15/2024 09:00:00"); }, "03/15/2024 09:00:00"},
      {"IS_START_LOOPING_DAILY_REWARD", [] { return B(Data::IsStartLoopingDailyReward()); }, "false",
       [] { Data::SetIsStartLoopingDailyReward(true); }, "true"},
      {"DAILY_REWARD_DAY_INDEX", [] { return I(Data::DailyRewardDayIndex()); }, "1", [] { Data::SetDailyRewardDayIndex(9); }, "9"},
      {"TOTAL_CLAIM_DAILY_REWARD", [] { return I(Data::TotalClaimDailyReward()); }, "0", [] { Data::SetTotalClaimDailyReward(3); }, "3"},
      {"PROGRESS_AMOUNT", [] { return I(Data::ProgressAmount()); }, "0", [] { Data::SetProgressAmount(12); }, "12"},
      {"PERCENT_WIN_GIFT", [] { return I(Data::PercentWinGift()); }, "0", [] { Data::SetPercentWinGift(40); }, "40"},
      {"CURRENT_EQUIPED_SKIN", [] { return I(Data::CurrentEquippedSkin()); }, "0", [] { Data::SetCurrentEquippedSkin(2); }, "2"},
      {"CURRENT_PLAYER_SKIN", [] { return I(Data::CurrentPlayerSkinId()); }, "0", [] { Data::SetCurrentPlayerSkinId(5); }, "5"},
      {"Player_3", [] { Data::IdSkinCheckUnlocked = "Player_3"; return B(Data::IsSkinUnlocked()); }, "false",
       [] { Data::IdSkinCheckUnlocked = "Player_3"; Data::SetIsSkinUnlocked(true); }, "true"},
      {"PLAYFAB_LOGIN_ID", [] { return T(Data::PlayfabLoginId()); }, "none", [] { Data::SetPlayfabLoginId("abc"); }, "'abc'"},
      {"PLAYER_NAME", [] { return T(Data::PlayerName()); }, "none", [] { Data::SetPlayerName(""); }, "''"},
      {"PLAYER_ID", [] { return T(Data::PlayerId()); }, "none", [] { Data::SetPlayerId("id-1"); }, "'id-1'"},
      {"PLAYER_COUNTRY_CODE", [] { return T(Data::PlayerCountryCode()); }, "none", [] { Data::SetPlayerCountryCode("VN"); }, "'VN'"},
      {"USE_LEVEL_AB_TESTING", [] { return I(Data::UseLevelABTesting()); }, "0", [] { Data::SetUseLevelABTesting(1); }, "1"},
      {"LEVEL_TURN_ON_INTERSTITIAL", [] { return I(Data::LevelTurnOnInterstitial()); }, "5", [] { Data::SetLevelTurnOnInterstitial(8); }, "8"},
      {"COUNTER_NUMBER_BETWEEN_TWO_INTERSTITIAL", [] { return I(Data::CounterNumbBetweenTwoInterstitial()); }, "2",
       [] { Data::SetCounterNumbBetweenTwoInterstitial(4); }, "4"},
      {"SPACE_TIME_WIN_BETWEEN_TWO_INTERSTITIAL", [] { return I(Data::TimeWinBetweenTwoInterstitial()); }, "30",
       [] { Data::SetTimeWinBetweenTwoInterstitial(60); }, "60"},
      {"SHOW_INTERSTITIAL_ON_LOSE_GAME", [] { return I(Data::UseShowInterstitialOnLoseGame()); }, "0",
       [] { Data::SetUseShowInterstitialOnLoseGame(1); }, "1"},
      {"SPACE_TIME_LOSE_BETWEEN_TWO_INTERSTITIAL", [] { return I(Data::TimeLoseBetweenTwoInterstitial()); }, "45",
       [] { Data::SetTimeLoseBetweenTwoInterstitial(90); }, "90"},
  };
}

}  // namespace

TEST_F(PlayerData, EveryKeyReadsItsDefaultAndSurvivesAReopenedStore) {
  const auto keys = AllKeys();
  // This loop has to run before the first write. Looking for the key after the read shows that
  // asking for a default leaves the store unchanged.
  for (const auto& k : keys) {
    EXPECT_EQ(k.read(), k.fresh) << k.key;
    EXPECT_FALSE(PlayerPrefs::HasKey(k.key)) << k.key << ": a getter wrote its default back";
  }
  // Writing every key before the store is reopened also exposes two properties that share one key,
  // since the later write would replace the earlier value.
  for (const auto& k : keys) k.write();
  Reopen();
  for (const auto& k : keys) {
    EXPECT_TRUE(PlayerPrefs::HasKey(k.key)) << k.key;
    EXPECT_EQ(k.read(), k.written) << k.key;
  }
  // Booleans are stored as the integers 1 and 0.
  EXPECT_EQ(PlayerPrefs::GetInt(Constant::IS_TESTING, -1), 1);
  // The fallback of -1 differs from both stored forms, so a missing entry cannot pass for a stored
  // 0.
  EXPECT_EQ(PlayerPrefs::GetInt(Constant::IS_WIN, -1), 0);
  // No text removes the entry again.
  Data::SetPlayfabLoginId(std::nullopt);
  EXPECT_EQ(Data::PlayfabLoginId(), std::nullopt);
}

TEST_F(PlayerData, ReadRulesAndLevelFloor) {
  // The values go straight into the store because the setters take a bool and could not produce a
  // 2.
  PlayerPrefs::SetInt(Constant::IS_TESTING, 2);
  PlayerPrefs::SetInt(Constant::IS_WIN, 2);
  EXPECT_FALSE(Data::IsTesting());  // only a stored 1 is true
  EXPECT_TRUE(Data::IsWin());       // any positive value is true
  // Nothing is stored under this key yet, so the passed default comes back. After the 3 is stored
  // the default is false, so the true result can only come from the store.
  EXPECT_TRUE(Data::GetBool("custom", true));
  PlayerPrefs::SetInt("custom", 3);
  EXPECT_TRUE(Data::GetBool("custom", false));

  struct Case { int set; int stored; };
  // Levels below 1 are raised to 1 when set: 0 and -3 both store 1, while 2 and 50 are stored as
  // given.
  for (auto c : {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{2, 2}, Case{50, 50}}) {
    Data::SetCurrentLevel(c.set);
    // The raw store is read here because Data::CurrentLevel() also turns a negative level into 1
    // and would hide a setter that stored it unchanged.
    EXPECT_EQ(PlayerPrefs::GetInt(Constant::INDEX_LEVEL_CURRENT, -1), c.stored) << c.set;
  }
}

TEST_F(PlayerData, SettersRaiseTheirNotificationsInOrder) {
  const char* names[] = {"OnDebugChanged", "SaveCurrencyTotal", "CurrencyTotalChanged", "CurrentLevelChanged",
                         "OnSoundChanged", "CurrentPlayerSkinChanged", "OnWinLevel", "OnLoseLevel"};
  std::vector<Recorder> recorders;
  // The vector is filled completely before the loop below takes addresses of its elements. Adding
  // a recorder afterwards could move them and leave the handlers with dangling pointers.
  for (const char* name : names) recorders.push_back({name});
  auto notifications = Notifications();
  for (std::size_t i = 0; i < notifications.size(); ++i) {
    *notifications[i] += NotificationHandler(&recorders[i], &Recorder::Raised);
  }
  // The start value of -1 is neither the old total 0 nor the new total 300, so a handler that
  // never ran is noticed.
  int seenByChanged = -1;
  // Reading the total from inside a handler reveals whether the setter had already stored the
  // value when it raised that notification.
  auto readBack = NotificationHandler::FromCallable([&] { seenByChanged = Data::CurrencyTotal(); });
  int seenBySave = -1;
  auto readBefore = NotificationHandler::FromCallable([&] { seenBySave = Data::CurrencyTotal(); });
  EventController::CurrencyTotalChanged += readBack;
  EventController::SaveCurrencyTotal += readBefore;

  struct Case { std::function<void()> set; std::vector<std::string> raised; };
  const Case cases[] = {
      {[] { Data::SetIsTesting(true); }, {"OnDebugChanged"}},
      {[] { Data::SetCurrencyTotal(300); }, {"SaveCurrencyTotal", "CurrencyTotalChanged"}},
      {[] { Data::SetCurrentLevel(0); }, {"CurrentLevelChanged"}},
      {[] { Data::SetBgSoundState(false); }, {"OnSoundChanged"}},
      {[] { Data::SetFxSoundState(true); }, {"OnSoundChanged"}},
      {[] { Data::SetCurrentPlayerSkinId(0); }, {"CurrentPlayerSkinChanged"}},  // equal to the default: still raised
      {[] { Data::SetVibrateState(false); }, {}},
      {[] { Data::SetIsWin(true); }, {}},
      {[] { Data::SetPercentWinGift(10); }, {}},
  };
  // The whole list is compared, so an extra notification, a missing one or a wrong order fails. An
  // empty list means that the setter must stay silent. Setting level 0 still raises, although the
  // floor turns it into the default 1.
  for (const auto& c : cases) {
    gRaised.clear();
    c.set();
    EXPECT_EQ(gRaised, c.raised);
  }
  EXPECT_EQ(seenBySave, 0);      // before the value is stored
  EXPECT_EQ(seenByChanged, 300);  // after it
}

TEST_F(PlayerData, DailyRewardWindowIsTwentyFourHoursEitherWay) {
  const System::DateTime now = System::DateTime::Now();
  EXPECT_EQ(Data::DateToText(now), "03/15/2024 12:30:00");  // local time of the fixed +2 h zone
  EXPECT_FALSE(Data::IsClaimedTodayDailyReward());  // fresh install: one day ago

  // A negative hoursAgo puts the claim in the future.
  struct Case { double hoursAgo; bool today; };
  // The window measures elapsed time, not calendar days: 23 hours ago is 13:30 on the previous day
  // and still counts as today. The limit itself is outside, so -24, exactly one day ahead, gives
  // false while -23.5 gives true.
  for (auto c : {Case{23, true}, Case{25, false}, Case{-1, true}, Case{-23.5, true}, Case{-24, false}, Case{0, true},
                 Case{12.5, true}}) {
    Data::SetLastDailyRewardClaimed(Data::DateToText(now.AddHours(-c.hoursAgo)));
    EXPECT_EQ(Data::IsClaimedTodayDailyReward(), c.today) << c.hoursAgo;
  }

  // With no stored start date the start reads as now, and the count begins at 1. A start 2.5 days
  // earlier, 03/13/2024 00:30:00, gives 3.
  EXPECT_EQ(Data::TotalPlayedDays(), 1);
  Data::SetDateTimeStart(Data::DateToText(now.AddDays(-2.5)));
  EXPECT_EQ(Data::TotalPlayedDays(), 3);

  // The key puts the day before the month and uses no leading zeros, unlike DateToText, which
  // writes the same date as 03/15/2024.
  EXPECT_EQ(Data::DailyClaimedKey(now), "Claimed_DailyReward_15/3/2024");
  EXPECT_EQ(Data::GetDailyRewardClaimed(now), 0);
  // No date is passed: the flag lands under the key of the clock's current day, which the next two
  // reads confirm.
  Data::SetDailyClaimed(true);
  EXPECT_EQ(PlayerPrefs::GetInt("Claimed_DailyReward_15/3/2024", -1), 1);
  EXPECT_EQ(Data::GetDailyRewardClaimed(now), 1);
}

TEST_F(PlayerData, DamagedStoredValuesReadAsDefaultsWithAWarning) {
  Engine::LogCapture log;
  // Three entries get a type their getter does not expect: text for a number, a fraction for a
  // whole number and a number for a text. The 2.5 is not cut to 2 but rejected, so the total reads
  // 0.
  PlayerPrefs::SetString(Constant::INDEX_LEVEL_CURRENT, "seven");
  PlayerPrefs::SetFloat(Constant::CURRENCY_TOTAL, 2.5f);
  PlayerPrefs::SetInt(Constant::PLAYFAB_LOGIN_ID, 12);
  PlayerPrefs::SetInt(Constant::BACKGROUND_SOUND_STATE, 0);  // a real 0: no warning
  EXPECT_EQ(Data::CurrentLevel(), 1);
  EXPECT_EQ(Data::CurrencyTotal(), 0);
  EXPECT_EQ(Data::PlayfabLoginId(), std::nullopt);
  EXPECT_FALSE(Data::BgSoundState());
  // One warning per damaged read. The exact count also proves that the valid sound entry added
  // none.
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 3u);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "INDEX_LEVEL_CURRENT"));

  log.Clear();
  // These have the right type but lie below the minimum of 1. The level is written directly
  // because its setter would have raised it to 1 first.
  PlayerPrefs::SetInt(Constant::INDEX_LEVEL_CURRENT, -4);
  PlayerPrefs::SetInt(Constant::DAILY_REWARD_DAY_INDEX, 0);
  EXPECT_EQ(Data::CurrentLevel(), 1);
  EXPECT_EQ(Data::DailyRewardDayIndex(), 1);
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);

  log.Clear();
  // The setter accepts any text, and the check happens at the read, with one warning for each. The
  // last text has month 13, since the month comes first in the stored form.
  for (const char* text : {"15.03.2024 10:00:00", "yesterday", "", "13/15/2024 10:00:00"}) {
    Data::SetLastDailyRewardClaimed(text);
    EXPECT_FALSE(Data::IsClaimedTodayDailyReward()) << text;  // unparseable: counts as one day ago
  }
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 4u);
  // An unreadable start date gives the same count as a fresh install.
  Data::SetDateTimeStart("damaged");
  EXPECT_EQ(Data::TotalPlayedDays(), 1);
}
