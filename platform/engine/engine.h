// The engine's object model, frame loop, time and input in one include.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/layer_mask.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
