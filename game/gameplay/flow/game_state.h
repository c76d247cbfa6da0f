// The state of the current level.
#pragma once

#include <cstdint>

#include "platform/assets/field_codec.h"

// Four exclusive stages of a level, with fixed numbers; the name table below has to list the same
// enumerators.
enum class GameState : std::int32_t { PrepareGame = 0, PlayingGame = 1, LoseGame = 2, WinGame = 3 };

ZELVANE_ENUM(GameState, {"PrepareGame", GameState::PrepareGame}, {"PlayingGame", GameState::PlayingGame},
             {"LoseGame", GameState::LoseGame}, {"WinGame", GameState::WinGame})
