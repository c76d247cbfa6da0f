// The timed waits as coroutines that yield "next frame" until their count or their added-up time is reached.
#include "framework/foundation/runtime/routine_waits.h"

#include "platform/engine/time.h"

namespace Zelvane::Routine {
namespace {

// Adds up the frame time read at each step after the first and ends once it reaches `seconds`.
template <float (*FrameTime)()>
Engine::Routine WaitForTime(float seconds) {
  float elapsed = 0.0F;
  bool first = true;
  while (true) {
    if (!first) elapsed += FrameTime();
    first = false;
    if (!(elapsed < seconds)) co_return;
    co_yield nullptr;
  }
}

}  // namespace

Engine::Routine WaitForFrames(int frameCount) {
  for (int frame = 0; frame < frameCount; ++frame) co_yield nullptr;
}

Engine::Routine WaitFor(float seconds) { return WaitForTime<&Engine::Time::deltaTime>(seconds); }

Engine::Routine WaitForUnscaled(float seconds) { return WaitForTime<&Engine::Time::unscaledDeltaTime>(seconds); }

}  // namespace Zelvane::Routine
