// AsyncRuntime: installs the frame hooks the routine runners, task polls and web requests need, and clears
// their state. Hooks are installed on first use; Reset drops every pending routine, wait and request.
#pragma once

namespace Engine {

class AsyncRuntime {
public:
  // Adds the frame hooks (idempotent until the next Reset).
  static void EnsureInstalled();
  // Stops every engine routine, scheduler routine and timed call; cancels pending task waits (their awaiting
  // code resumes with a cancellation and unwinds); then re-adds the hooks. Call it after FrameLoop::ResetAll.
  static void Reset();
};

}  // namespace Engine
