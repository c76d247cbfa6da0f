// The names of the game's bus events; the numeric values are part of saved templates and must not change.
#pragma once

#include <cstdint>

namespace Pattern::Observer {

enum class EventName : std::int32_t {
  OnCompleteDraw = 0,
  OnDrawOverPlayer = 1,
  OnStartGame = 2,
  OnWinGame = 3,
  OnLoseGame = 4,
  OnBurnerPlayer = 5,
  OneAllyDie = 6,
  OneEnemy = 7,
  OnUpdateTimeGame = 8,
  OnMapLevelInitComplete = 9,
  OnStartDraw = 10,
  OnEndLine = 11,
  OnReleaseHand = 12,
  GoldChanged = 13,
  StarChanged = 14,
  PrepareLevel = 15,
  LevelChanged = 16,
  Dog_LevelChanged = 17,
  AddSkin = 18,
  OnChangedSkin = 19,
  AddBgTheme = 20,
  OnBgThemeChanged = 21,
  OnClaimedDailyReward = 22,
  AddPen = 23,
  OnChangedPen = 24,
  GetDataTurtorial = 25,
};

inline constexpr int kEventNameCount = 26;

}  // namespace Pattern::Observer
