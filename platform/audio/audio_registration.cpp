// Template fields of the audio components.
#include "platform/audio/audio_registration.h"

#include "platform/assets/component_registration.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"

namespace Engine {

ZELVANE_COMPONENT(AudioSource) {
  // Values go through the setters, so template data gets the same treatment as calls from code:
  // volume is clamped to 0..1 and pitch to -3..3, and setting a different clip stops playback.
  fields.Add("clip", &AudioSource::clip, &AudioSource::SetClip)
      .Add("loop", &AudioSource::loop, &AudioSource::SetLoop)
      .Add("mute", &AudioSource::mute, &AudioSource::SetMute)
      .Add("volume", &AudioSource::volume, &AudioSource::SetVolume)
      .Add("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
      .Add("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake);
}

// Has no template fields, since the listener's settings are global and not per component.
ZELVANE_COMPONENT(AudioListener) {}

void RegisterAudioComponents() {
  ZELVANE_USE_COMPONENT(AudioSource);
  ZELVANE_USE_COMPONENT(AudioListener);
}

}  // namespace Engine
