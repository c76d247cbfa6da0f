// SDL key codes to engine key codes.
#pragma once

#include <SDL.h>

#include "platform/engine/input.h"

namespace Engine {

// KeyCode::None for keys the engine does not name.
KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace Engine
