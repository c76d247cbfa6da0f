// What the creatures and hazards ask of the rest of the game: whether a level is being played, which object is
// the character, how a creature looks for it, the bus and the sound effects. One place, so the reactions read
// the same rules everywhere.
#pragma once

#include <functional>
#include <string>

#include "game/data/config_types.h"
#include "game/gameplay/core/event_name.h"
#include "platform/engine/game_object.h"
#include "platform/math/vector3.h"

namespace GameLink {

// True while the game manager's state is PlayingGame.
bool IsPlaying();
// Replaces the play-state source (tests that drive the state without a game manager); an empty function
// restores the game manager as the source.
void SetPlayingProbe(std::function<bool()> probe);

// True when the object carries the character's tag "Player".
bool IsPlayerTagged(const Engine::GameObject* object);
// The object carrying the character's controller: the object itself or its nearest parent that does; nullptr
// when there is none.
Engine::GameObject* FindCharacter(Engine::GameObject* object);

// Raises a bus event on behalf of the hazard, creature or goal `source`. A win or loss carries an OutcomeCause
// naming the source's type, so the game manager knows what decided the level. The first source that drops the
// character since the last ClearFirstCause is remembered, so a replay can tell which hazard or creature knocked
// it off the tray even when the loss itself comes later (a fall off the screen, lying still).
void Raise(Pattern::Observer::EventName eventName, const Engine::Component* source);
// The component type of that first source ("ChainSaw"); "" when none dropped the character.
const std::string& FirstCause();
// The name of that source's object ("Bird"): creatures share their component types.
const std::string& FirstCauseObject();
void ClearFirstCause();
// Plays a one-shot effect through the sound controller; nothing when there is none.
void PlayFX(SoundType type);

// Moves an effect object (if given) to the position, when asked, and switches it on.
void ShowEffect(Engine::GameObject* effect, const Engine::Vector3* position);

}  // namespace GameLink
