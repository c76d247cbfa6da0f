// The whole tweening package in one include.
#pragma once

#include "platform/anim/tween/component_tweens.h"
#include "platform/anim/tween/ease.h"
#include "platform/anim/tween/transform_tweens.h"
#include "platform/anim/tween/tween.h"
#include "platform/anim/tween/tweeners.h"
