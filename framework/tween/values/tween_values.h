// The value tweeners in one include: tweeners, the value tween and the Tween::To factories.
#pragma once

#include "framework/tween/values/i_tweener.h"
#include "framework/tween/values/interpolation_tween.h"
#include "framework/tween/values/tween_to.h"
#include "framework/tween/values/tweener.h"
