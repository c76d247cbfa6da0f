/*
 * Treats a missing game manager as not playing, so callers need no null check.
 */
#include "game/gameplay/player/game_state_query.h"

#include "game/gameplay/flow/game_manager.h"

bool IsPlayingGame() {
  const GameManager* manager = GameManager::Instance();
  return manager != nullptr && manager->GameState == GameState::PlayingGame;
}
