// The audio facility in one include.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_registration.h"
#include "platform/audio/audio_source.h"
