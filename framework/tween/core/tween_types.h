// Small types shared by every tween: the callback forms and how a reset or loop restart puts values back.
#pragma once

#include "framework/foundation/runtime/modes.h"
#include "platform/system/event.h"

namespace Zelvane::Tween {

// The tween engine's callbacks: TweenCallback<> takes nothing, TweenCallback<float> receives a value (the new
// time scale). They are delegates, so a subscription can be removed again by identity.
template <class... T>
using TweenCallback = System::Delegate<void(T...)>;

enum class ResetMode : int {
  InitialValues = 0,      // values go back to where the first run began
  IncrementalValues = 1,  // the next run continues from the current value by the same distance
  CurrentValues = 2,      // the next run starts wherever the value is now
};

}  // namespace Zelvane::Tween
