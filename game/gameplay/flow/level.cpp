// The level's announcement on the bus.
#include "game/gameplay/flow/level.h"

#include "game/gameplay/core/event_dispatcher.h"

void Level::Start() { EventDispatcher::Dispatch(Pattern::Observer::EventName::OnMapLevelInitComplete); }
