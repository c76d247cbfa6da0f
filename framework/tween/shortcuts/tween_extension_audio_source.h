// TweenExtension shortcuts on a sound source: volume and pitch. Each returns a value tween, not playing; a source
// destroyed before or during the run ends the tween as completed without touching it.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/audio/audio_source.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenVolume(Engine::AudioSource* audioSource, float to, float duration);
std::shared_ptr<ITween> TweenPitch(Engine::AudioSource* audioSource, float to, float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
