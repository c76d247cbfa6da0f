// The game's player data over the engine's preference store: one entry per value, read with a fixed default
// (never written back), written at once by the setters, some of which raise a change notification. A stored
// value of the wrong type or out of range reads as the default and logs a warning.
#pragma once

#include <optional>
#include <string>

#include "platform/system/datetime.h"

class Data {
public:
  Data() = delete;

  // Remote-configuration defaults: the getters' defaults and the values registered before a fetch.
  static constexpr int DEFAULT_USE_LEVEL_AB_TESTING = 0;
  static constexpr int DEFAULT_LEVEL_TURN_ON_INTERSTITIAL = 5;
  static constexpr int DEFAULT_COUNTER_NUMBER_BETWEEN_TWO_INTERSTITIAL = 2;
  static constexpr int DEFAULT_SPACE_TIME_WIN_BETWEEN_TWO_INTERSTITIAL = 30;
  static constexpr int DEFAULT_SHOW_INTERSTITIAL_ON_LOSE_GAME = 0;
  static constexpr int DEFAULT_SPACE_TIME_LOSE_BETWEEN_TWO_INTERSTITIAL = 45;

  // Dates are stored as text in one fixed invariant form, so a change of device language cannot misread them.
  static constexpr const char* DateFormat = "MM/dd/yyyy HH:mm:ss";
  static std::string DateToText(const System::DateTime& date);
  static std::optional<System::DateTime> TextToDate(const std::string& text);

  // The key IsSkinUnlocked reads and writes; the skin record sets it just before each access.
  static inline std::string IdSkinCheckUnlocked;

  static bool IsFirstOpenGame();
  static void SetIsFirstOpenGame(bool value);
  static bool IsTesting();
  static void SetIsTesting(bool value);  // raises OnDebugChanged
  static bool IsWin();
  static void SetIsWin(bool value);
  static int CurrentLevel();
  static void SetCurrentLevel(int value);  // stores at least 1; raises CurrentLevelChanged
  static bool BgSoundState();
  static void SetBgSoundState(bool value);  // raises OnSoundChanged
  static bool FxSoundState();
  static void SetFxSoundState(bool value);  // raises OnSoundChanged
  static bool VibrateState();
  static void SetVibrateState(bool value);
  static int CurrencyTotal();
  static void SetCurrencyTotal(int value);  // raises SaveCurrencyTotal, stores, raises CurrencyTotalChanged
  static std::string DateTimeStart();
  static void SetDateTimeStart(const std::string& value);
  static std::string LastDailyRewardClaimed();
  static void SetLastDailyRewardClaimed(const std::string& value);
  static bool IsStartLoopingDailyReward();
  static void SetIsStartLoopingDailyReward(bool value);
  static int DailyRewardDayIndex();
  static void SetDailyRewardDayIndex(int value);
  static int TotalClaimDailyReward();
  static void SetTotalClaimDailyReward(int value);
  static int ProgressAmount();
  static void SetProgressAmount(int value);
  static int PercentWinGift();
  static void SetPercentWinGift(int value);
  static int CurrentEquippedSkin();
  static void SetCurrentEquippedSkin(int value);
  static int CurrentPlayerSkinId();
  static void SetCurrentPlayerSkinId(int value);  // raises CurrentPlayerSkinChanged
  static bool IsSkinUnlocked();
  static void SetIsSkinUnlocked(bool value);

  // Texts whose default is "no text"; setting no text removes the entry.
  static std::optional<std::string> PlayfabLoginId();
  static void SetPlayfabLoginId(const std::optional<std::string>& value);
  static std::optional<std::string> PlayerName();
  static void SetPlayerName(const std::optional<std::string>& value);
  static std::optional<std::string> PlayerId();
  static void SetPlayerId(const std::optional<std::string>& value);
  static std::optional<std::string> PlayerCountryCode();
  static void SetPlayerCountryCode(const std::optional<std::string>& value);

  static int UseLevelABTesting();
  static void SetUseLevelABTesting(int value);
  static int LevelTurnOnInterstitial();
  static void SetLevelTurnOnInterstitial(int value);
  static int CounterNumbBetweenTwoInterstitial();
  static void SetCounterNumbBetweenTwoInterstitial(int value);
  static int TimeWinBetweenTwoInterstitial();
  static void SetTimeWinBetweenTwoInterstitial(int value);
  static int UseShowInterstitialOnLoseGame();
  static void SetUseShowInterstitialOnLoseGame(int value);
  static int TimeLoseBetweenTwoInterstitial();
  static void SetTimeLoseBetweenTwoInterstitial(int value);

  // Days since the first start, counting that day as day 1.
  static int TotalPlayedDays();

  // Generic access for further values: booleans stored as 1 or 0, read true when above 0.
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetBool(const std::string& id, bool value);
  static int GetInt(const std::string& key, int defaultValue);
  static void SetInt(const std::string& id, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetString(const std::string& id, const std::string& value);

  // Per-date daily flags under "Claimed_DailyReward_{day}/{month}/{year}".
  static std::string DailyClaimedKey(const System::DateTime& date);
  static int GetDailyRewardClaimed(const System::DateTime& dateTime);
  static void SetDailyClaimed(bool isOwned);

  // True when the last claim lies less than 24 hours away from now, in either direction.
  static bool IsClaimedTodayDailyReward();
};
