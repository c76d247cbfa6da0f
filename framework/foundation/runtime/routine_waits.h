// Zelvane::Routine: waits for the engine's routines, stepping once per frame: a number of frames, or seconds of
// scaled or unscaled frame time added up frame by frame (the first step adds nothing, so a positive wait always
// lasts at least one frame). Like every generated routine they cannot be restarted (Reset raises NotSupported).
#pragma once

#include "platform/async/routine.h"

namespace Zelvane::Routine {

// Ends after frameCount frames (at once for 0 or less).
Engine::Routine WaitForFrames(int frameCount);
// Ends once the scaled frame time added up since the start reaches `seconds` (at once for 0 or less).
Engine::Routine WaitFor(float seconds);
// The same with the unscaled frame time.
Engine::Routine WaitForUnscaled(float seconds);

}  // namespace Zelvane::Routine
