// TweenExtension shortcuts on a sound source, built from the shared whole-value form.
#include "framework/tween/shortcuts/tween_extension_audio_source.h"

#include "framework/tween/shortcuts/shortcut_builders.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

using Engine::AudioSource;

std::shared_ptr<ITween> TweenVolume(AudioSource* audioSource, float to, float duration) {
  return ShortcutBuilders::WholeValue<&AudioSource::volume, &AudioSource::SetVolume>(audioSource, to, duration);
}
std::shared_ptr<ITween> TweenPitch(AudioSource* audioSource, float to, float duration) {
  return ShortcutBuilders::WholeValue<&AudioSource::pitch, &AudioSource::SetPitch>(audioSource, to, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
