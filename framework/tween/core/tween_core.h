// The tween engine's core in one include: frame hooks, scheduler, the tween lifecycle and the composite kinds.
#pragma once

#include "framework/tween/core/group_tween.h"
#include "framework/tween/core/runtime_utilities.h"
#include "framework/tween/core/sequence.h"
#include "framework/tween/core/step_tweens.h"
#include "framework/tween/core/tween.h"
#include "framework/tween/core/tween_manager.h"
