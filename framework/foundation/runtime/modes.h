// The framework's time and update-slot choices: which frame time a timed component reads, and in which frame slot
// a tween is advanced.
#pragma once

namespace Zelvane {

// Normal reads the engine's scaled frame time; Unscaled its real frame time.
enum class TimeMode : int {
  Normal = 0,
  Unscaled = 1,
};

// The five frame slots a tween can be advanced in.
enum class UpdateMode : int {
  Update = 0,
  LateUpdate = 1,
  FixedUpdate = 2,
  WaitForFixedUpdate = 3,
  WaitForEndOfFrame = 4,
};

}  // namespace Zelvane
