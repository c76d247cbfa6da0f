// The game's player data: typed reads with defaults and warnings, write-through setters and notifications.
#include "game/data/data.h"

#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "game/data/constant.h"
#include "game/gameplay/core/event_controller.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/system/culture.h"

using Engine::PlayerPrefs;

namespace {

// How a stored boolean reads: only a stored 1 is true, or any positive value is.
enum class BoolRule { IsOne, AboveZero };

// The stored integer, or the default when the entry is missing, holds another type or lies below `minimum`.
int ReadInt(const std::string& key, int defaultValue, int minimum = INT_MIN) {
  // A missing entry is normal and gives the default without a warning. The check must come first,
  // because the probes below would take an absent key for one of the wrong type.
  if (!PlayerPrefs::HasKey(key)) return defaultValue;
  int value = PlayerPrefs::GetInt(key, 0);
  // GetInt hands back its fallback when the entry is not an integer, so a 0 is ambiguous after one
  // read. Asking again with fallback 1 settles it: a real 0 gives 0 twice, another type gives 0
  // and then 1.
  if (value == 0 && PlayerPrefs::GetInt(key, 1) == 1) {
    Engine::Debug::LogWarning(fmt::format("Data: the stored value of \"{}\" is not an integer; using {}", key, defaultValue));
    return defaultValue;
  }
  // With the default INT_MIN nothing is rejected. With minimum 1, as for CurrentLevel, a stored 0
  // gives the default and a warning.
  if (value < minimum) {
    Engine::Debug::LogWarning(
        fmt::format("Data: the stored value {} of \"{}\" is out of range; using {}", value, key, defaultValue));
    return defaultValue;
  }
  return value;
}

// The rules differ for values other than 0 and 1: a stored 2 is false under IsOne and true under
// AboveZero, while -1 is false under both. The default passes through ReadInt as 1 or 0, so it
// satisfies either rule.
bool ReadBool(const std::string& key, bool defaultValue, BoolRule rule) {
  int stored = ReadInt(key, defaultValue ? 1 : 0);
  return rule == BoolRule::IsOne ? stored == 1 : stored > 0;
}

void WriteBool(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

// No text and an empty text are different results: a stored "" is returned as "", while a missing
// entry gives nullopt.
std::optional<std::string> ReadText(const std::string& key) {
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  std::string value = PlayerPrefs::GetString(key, "");
  // The same double probe as in ReadInt: only an entry of another type returns the unusual
  // fallback "\x01" after returning "" first.
  if (value.empty() && PlayerPrefs::GetString(key, "\x01") == "\x01") {
    Engine::Debug::LogWarning(fmt::format("Data: the stored value of \"{}\" is not a text; using the default", key));
    return std::nullopt;
  }
  return value;
}

// Deleting the entry lets ReadText report nullopt again; storing "" would read back as a present,
// empty text.
void WriteOptionalText(const std::string& key, const std::optional<std::string>& value) {
  if (value) PlayerPrefs::SetString(key, *value);
  else PlayerPrefs::DeleteKey(key);
}

// The date stored under `key`, or `fallback` (with a warning when a stored text does not parse).
System::DateTime ReadDate(const std::string& key, const System::DateTime& fallback) {
  std::optional<std::string> text = ReadText(key);
  // An entry of the wrong type has already been reported by ReadText, so no second warning is
  // logged here.
  if (!text) return fallback;
  if (auto date = Data::TextToDate(*text)) return *date;
  Engine::Debug::LogWarning(fmt::format("Data: the stored date \"{}\" of \"{}\" does not parse; using the default", *text, key));
  return fallback;
}

}  // namespace

// The format has whole seconds only, so fractions of a second are lost when a date is stored and
// read back.
std::string Data::DateToText(const System::DateTime& date) {
  return date.ToString(DateFormat, System::CultureInfo::InvariantCulture());
}

// The inverse of DateToText. The text must fit DateFormat exactly; anything else gives nullopt,
// and the caller picks the fallback.
std::optional<System::DateTime> Data::TextToDate(const std::string& text) {
  System::DateTime result;
  if (!System::DateTime::TryParseExact(text, DateFormat, System::CultureInfo::InvariantCulture(), result)) {
    return std::nullopt;
  }
  return result;
}

// Reads false until something stores a 1.
bool Data::IsFirstOpenGame() { return ReadBool(Constant::IS_FIRST_OPEN_GAME, false, BoolRule::IsOne); }
void Data::SetIsFirstOpenGame(bool value) { WriteBool(Constant::IS_FIRST_OPEN_GAME, value); }

bool Data::IsTesting() { return ReadBool(Constant::IS_TESTING, false, BoolRule::IsOne); }
void Data::SetIsTesting(bool value) {
  WriteBool(Constant::IS_TESTING, value);
  // Raised after the write, so a listener that calls IsTesting gets the new value.
  EventController::OnDebugChanged.Raise();
}

bool Data::IsWin() { return ReadBool(Constant::IS_WIN, true, BoolRule::AboveZero); }
void Data::SetIsWin(bool value) { WriteBool(Constant::IS_WIN, value); }

int Data::CurrentLevel() { return ReadInt(Constant::INDEX_LEVEL_CURRENT, 1, 1); }
void Data::SetCurrentLevel(int value) {
  // Anything below 2 is stored as 1 (0 and -3 both become 1), which keeps the entry within the
  // minimum CurrentLevel accepts.
  PlayerPrefs::SetInt(Constant::INDEX_LEVEL_CURRENT, value >= 2 ? value : 1);
  EventController::CurrentLevelChanged.Raise();
}

bool Data::BgSoundState() { return ReadBool(Constant::BACKGROUND_SOUND_STATE, true, BoolRule::AboveZero); }
void Data::SetBgSoundState(bool value) {
  WriteBool(Constant::BACKGROUND_SOUND_STATE, value);
  // The same event serves music and effects and carries no argument here, so a listener has to
  // read both states.
  EventController::OnSoundChanged.Raise();
}

bool Data::FxSoundState() { return ReadBool(Constant::FX_SOUND_STATE, true, BoolRule::AboveZero); }
void Data::SetFxSoundState(bool value) {
  WriteBool(Constant::FX_SOUND_STATE, value);
  EventController::OnSoundChanged.Raise();
}

bool Data::VibrateState() { return ReadBool(Constant::VIBRATE_STATE, true, BoolRule::AboveZero); }
void Data::SetVibrateState(bool value) { WriteBool(Constant::VIBRATE_STATE, value); }

int Data::CurrencyTotal() { return ReadInt(Constant::CURRENCY_TOTAL, 0); }
// The order matters: during SaveCurrencyTotal the getter still returns the old total, during
// CurrencyTotalChanged the new one. Going from 100 to 150, the first event's listeners read 100
// and the second's read 150. The value is stored unclamped, negatives included.
void Data::SetCurrencyTotal(int value) {
  EventController::SaveCurrencyTotal.Raise();
  PlayerPrefs::SetInt(Constant::CURRENCY_TOTAL, value);
  EventController::CurrencyTotalChanged.Raise();
}

// Without a stored text each call returns the current time and stores nothing, so the start date
// is fixed only by SetDateTimeStart. A stored text is returned unparsed.
std::string Data::DateTimeStart() {
  return ReadText(Constant::DATE_TIME_START).value_or(DateToText(System::DateTime::Now()));
}
void Data::SetDateTimeStart(const std::string& value) { PlayerPrefs::SetString(Constant::DATE_TIME_START, value); }

// The default is one day ago, so a player who has never claimed does not appear to have claimed
// today.
std::string Data::LastDailyRewardClaimed() {
  return ReadText(Constant::LAST_DAILY_REWARD_CLAIM).value_or(DateToText(System::DateTime::Now().AddDays(-1)));
}
void Data::SetLastDailyRewardClaimed(const std::string& value) {
  PlayerPrefs::SetString(Constant::LAST_DAILY_REWARD_CLAIM, value);
}

bool Data::IsStartLoopingDailyReward() {
  return ReadBool(Constant::IS_START_LOOPING_DAILY_REWARD, false, BoolRule::IsOne);
}
void Data::SetIsStartLoopingDailyReward(bool value) { WriteBool(Constant::IS_START_LOOPING_DAILY_REWARD, value); }

int Data::DailyRewardDayIndex() { return ReadInt(Constant::DAILY_REWARD_DAY_INDEX, 1, 1); }
// Stores the value as given, but the getter accepts only 1 and above: a stored 0 reads back as 1
// with a warning.
void Data::SetDailyRewardDayIndex(int value) { PlayerPrefs::SetInt(Constant::DAILY_REWARD_DAY_INDEX, value); }

int Data::TotalClaimDailyReward() { return ReadInt(Constant::TOTAL_CLAIM_DAILY_REWARD, 0, 0); }
void Data::SetTotalClaimDailyReward(int value) { PlayerPrefs::SetInt(Constant::TOTAL_CLAIM_DAILY_REWARD, value); }

// Has no minimum, so a negative amount is returned as stored, unlike the counters around it.
int Data::ProgressAmount() { return ReadInt(Constant::PROGRESS_AMOUNT, 0); }
void Data::SetProgressAmount(int value) { PlayerPrefs::SetInt(Constant::PROGRESS_AMOUNT, value); }

int Data::PercentWinGift() { return ReadInt(Constant::PERCENT_WIN_GIFT, 0, 0); }
void Data::SetPercentWinGift(int value) { PlayerPrefs::SetInt(Constant::PERCENT_WIN_GIFT, value); }

int Data::CurrentEquippedSkin() { return ReadInt(Constant::CURRENT_EQUIPED_SKIN, 0, 0); }
void Data::SetCurrentEquippedSkin(int value) { PlayerPrefs::SetInt(Constant::CURRENT_EQUIPED_SKIN, value); }

int Data::CurrentPlayerSkinId() { return ReadInt(Constant::CURRENT_PLAYER_SKIN, 0, 0); }
void Data::SetCurrentPlayerSkinId(int value) {
  PlayerPrefs::SetInt(Constant::CURRENT_PLAYER_SKIN, value);
  EventController::CurrentPlayerSkinChanged.Raise();
}

// Takes no key: it acts on whatever IdSkinCheckUnlocked holds, for example "Player_3" after
// ItemData has prepared the access for id 3. A direct caller must set the key first.
bool Data::IsSkinUnlocked() { return ReadBool(IdSkinCheckUnlocked, false, BoolRule::AboveZero); }
void Data::SetIsSkinUnlocked(bool value) { WriteBool(IdSkinCheckUnlocked, value); }

// These four getters give nullopt for a missing entry and for one of the wrong type; callers must
// handle that apart from an empty text.
std::optional<std::string> Data::PlayfabLoginId() { return ReadText(Constant::PLAYFAB_LOGIN_ID); }
void Data::SetPlayfabLoginId(const std::optional<std::string>& value) { WriteOptionalText(Constant::PLAYFAB_LOGIN_ID, value); }
std::optional<std::string> Data::PlayerName() { return ReadText(Constant::PLAYER_NAME); }
void Data::SetPlayerName(const std::optional<std::string>& value) { WriteOptionalText(Constant::PLAYER_NAME, value); }
std::optional<std::string> Data::PlayerId() { return ReadText(Constant::PLAYER_ID); }
void Data::SetPlayerId(const std::optional<std::string>& value) { WriteOptionalText(Constant::PLAYER_ID, value); }
std::optional<std::string> Data::PlayerCountryCode() { return ReadText(Constant::PLAYER_COUNTRY_CODE); }
void Data::SetPlayerCountryCode(const std::optional<std::string>& value) {
  WriteOptionalText(Constant::PLAYER_COUNTRY_CODE, value);
}

// The settings from here to SetTimeLoseBetweenTwoInterstitial have no minimum, so whatever integer
// was stored is returned. The default applies only when the entry is missing or not an integer.
int Data::UseLevelABTesting() { return ReadInt(Constant::USE_LEVEL_AB_TESTING, DEFAULT_USE_LEVEL_AB_TESTING); }
void Data::SetUseLevelABTesting(int value) { PlayerPrefs::SetInt(Constant::USE_LEVEL_AB_TESTING, value); }
int Data::LevelTurnOnInterstitial() {
  return ReadInt(Constant::LEVEL_TURN_ON_INTERSTITIAL, DEFAULT_LEVEL_TURN_ON_INTERSTITIAL);
}
void Data::SetLevelTurnOnInterstitial(int value) { PlayerPrefs::SetInt(Constant::LEVEL_TURN_ON_INTERSTITIAL, value); }
int Data::CounterNumbBetweenTwoInterstitial() {
  return ReadInt(Constant::COUNTER_NUMBER_BETWEEN_TWO_INTERSTITIAL, DEFAULT_COUNTER_NUMBER_BETWEEN_TWO_INTERSTITIAL);
}
void Data::SetCounterNumbBetweenTwoInterstitial(int value) {
  PlayerPrefs::SetInt(Constant::COUNTER_NUMBER_BETWEEN_TWO_INTERSTITIAL, value);
}
int Data::TimeWinBetweenTwoInterstitial() {
  return ReadInt(Constant::SPACE_TIME_WIN_BETWEEN_TWO_INTERSTITIAL, DEFAULT_SPACE_TIME_WIN_BETWEEN_TWO_INTERSTITIAL);
}
void Data::SetTimeWinBetweenTwoInterstitial(int value) {
  PlayerPrefs::SetInt(Constant::SPACE_TIME_WIN_BETWEEN_TWO_INTERSTITIAL, value);
}
// An integer, not a bool: the caller decides which values count as on.
int Data::UseShowInterstitialOnLoseGame() {
  return ReadInt(Constant::SHOW_INTERSTITIAL_ON_LOSE_GAME, DEFAULT_SHOW_INTERSTITIAL_ON_LOSE_GAME);
}
void Data::SetUseShowInterstitialOnLoseGame(int value) {
  PlayerPrefs::SetInt(Constant::SHOW_INTERSTITIAL_ON_LOSE_GAME, value);
}
int Data::TimeLoseBetweenTwoInterstitial() {
  return ReadInt(Constant::SPACE_TIME_LOSE_BETWEEN_TWO_INTERSTITIAL, DEFAULT_SPACE_TIME_LOSE_BETWEEN_TWO_INTERSTITIAL);
}
void Data::SetTimeLoseBetweenTwoInterstitial(int value) {
  PlayerPrefs::SetInt(Constant::SPACE_TIME_LOSE_BETWEEN_TWO_INTERSTITIAL, value);
}

int Data::TotalPlayedDays() {
  // Taken once and also used as the fallback, so a missing start date gives a difference of
  // exactly zero and the result 1.
  const System::DateTime now = System::DateTime::Now();
  const System::DateTime start = ReadDate(Constant::DATE_TIME_START, now);
  // Counts full 24-hour spans, not midnights: 47 hours is 1.96 days, cut to 1, giving day 2.
  return static_cast<int>(std::trunc((now - start).TotalDays())) + 1;
}

bool Data::IsClaimedTodayDailyReward() {
  const System::DateTime now = System::DateTime::Now();
  // The fallback is exactly one day back, which truncates to 1 and so reads as not claimed.
  const System::DateTime last = ReadDate(Constant::LAST_DAILY_REWARD_CLAIM, now.AddDays(-1));
  // Truncation goes toward zero, so -0.5 days also gives 0 and a claim time slightly ahead of the
  // clock still counts. Rounding down would give -1. After 23 hours the result is true, after 24
  // it is false.
  return static_cast<long long>(std::trunc((now - last).TotalDays())) == 0;
}

bool Data::GetBool(const std::string& key, bool defaultValue) {
  return ReadBool(key, defaultValue, BoolRule::AboveZero);
}
// The generic setters raise no event. Writing a key such as CURRENCY_TOTAL through them would
// leave the listeners of its own setter uninformed.
void Data::SetBool(const std::string& id, bool value) { WriteBool(id, value); }
int Data::GetInt(const std::string& key, int defaultValue) { return ReadInt(key, defaultValue); }
void Data::SetInt(const std::string& id, int value) { PlayerPrefs::SetInt(id, value); }
std::string Data::GetString(const std::string& key, const std::string& defaultValue) {
  // A stored empty text is returned as it is and does not give way to the default.
  return ReadText(key).value_or(defaultValue);
}
void Data::SetString(const std::string& id, const std::string& value) { PlayerPrefs::SetString(id, value); }

// Day first and without leading zeros, unlike DateFormat: the 5th of March gives "5/3/" and the
// year. The time of day is left out, so all moments of one date share a key.
std::string Data::DailyClaimedKey(const System::DateTime& date) {
  return fmt::format("Claimed_DailyReward_{}/{}/{}", date.Day(), date.Month(), date.Year());
}
int Data::GetDailyRewardClaimed(const System::DateTime& dateTime) { return ReadInt(DailyClaimedKey(dateTime), 0); }
// Always writes the flag of the current date, while GetDailyRewardClaimed can ask about any date
// and returns 1, or 0 when nothing was stored.
void Data::SetDailyClaimed(bool isOwned) { WriteBool(DailyClaimedKey(System::DateTime::Now()), isOwned); }
