// Whether the level is being played, as the character's checks read it.
#pragma once

// True when a game manager exists and its state is PlayingGame.
bool IsPlayingGame();
