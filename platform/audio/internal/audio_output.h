// Internal to the audio facility: the device's channel operations (no-ops on the silent device), the play
// record and the list of enabled sources the listener refreshes.
#pragma once

#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/engine/ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
}

namespace Engine::AudioOutput {

// Starts the clip on a free channel at the given output volume (0..1); the channel, or -1 when silent.
int Play(AudioClip* clip, bool loop, float volume);
void SetVolume(int channel, AudioClip* clip, float volume);
void SetPaused(int channel, AudioClip* clip, bool paused);
void Stop(int channel, AudioClip* clip);
void Record(PlayRecord record);
void ForgetClips();

// Handles, so sources freed by an engine reset (without OnDisable) drop out by themselves.
std::vector<Ref<AudioSource>>& EnabledSources();

}  // namespace Engine::AudioOutput
