// AudioSource: the play state of one source and its one-shots, advanced each frame in real time, mirrored on
// the device's channels when a device is open.
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/internal/audio_output.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

namespace Engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
  AudioOutput::Stop(channel_, clip_);
  for (const OneShot& shot : oneShots_) AudioOutput::Stop(shot.channel, shot.clip);
}

void AudioSource::SetClip(AudioClip* clip) {
  if (clip == clip_) return;
  // Has to run before clip_ changes, since the device stops a channel only if it still plays the
  // clip passed in.
  Stop();
  clip_ = clip;
}

void AudioSource::SetMute(bool value) {
  mute_ = value;
  RefreshOutput();
}

void AudioSource::SetVolume(float value) {
  volume_ = std::clamp(value, 0.0f, 1.0f);
  RefreshOutput();
}

// Nothing is sent to the device: pitch sets how fast Update advances the play time, and it is
// noted in the play record.
void AudioSource::SetPitch(float value) noexcept { pitch_ = std::clamp(value, -3.0f, 3.0f); }

void AudioSource::Record(AudioClip* clip, float volume, bool oneShot) {
  PlayRecord record;
  record.clip = clip->name();
  record.source = gameObject() != nullptr ? gameObject()->name() : std::string();
  record.volume = volume;
  record.pitch = pitch_;
  record.oneShot = oneShot;
  record.muted = mute_;
  record.loop = oneShot ? false : loop_;
  AudioOutput::Record(std::move(record));
}

void AudioSource::Play() {
  if (clip_ == nullptr) return;
  // Calling Play on a playing source restarts it; without this stop the old sound would go on
  // beside the new one.
  AudioOutput::Stop(channel_, clip_);
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
  // With a source volume of 0.8 and a listener volume of 0.5 the device gets 0.4, while the record
  // below keeps 0.8.
  const float out = mute_ ? 0.0f : volume_ * AudioListener::volume();
  channel_ = AudioOutput::Play(clip_, loop_, out);
  if (AudioListener::pause()) AudioOutput::SetPaused(channel_, clip_, true);
  Record(clip_, volume_, false);
}

void AudioSource::Stop() {
  AudioOutput::Stop(channel_, clip_);
  channel_ = -1;
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  AudioOutput::SetPaused(channel_, clip_, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // While the listener is paused the channel stays silent; RefreshOutput resumes it once that
  // pause ends.
  if (!AudioListener::pause()) AudioOutput::SetPaused(channel_, clip_, false);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (clip == nullptr) {
    Debug::LogWarning("PlayOneShot was called with a null audio clip.");
    return;
  }
  // A scale above 1 is allowed: 0.5 times 3 is recorded as 1.5, and the limit of 1 is applied when
  // the device volume is set.
  const float scaled = volume_ * std::max(volumeScale, 0.0f);
  const float out = mute_ ? 0.0f : scaled * AudioListener::volume();
  const int channel = AudioOutput::Play(clip, false, out);
  // Tracked even when channel is -1, so one-shots run their course the same way on a silent
  // device.
  oneShots_.push_back(OneShot{clip, std::max(volumeScale, 0.0f), 0.0f, channel});
  Record(clip, scaled, true);
}

void AudioSource::RefreshOutput() {
  const float listener = AudioListener::volume();
  const float base = mute_ ? 0.0f : volume_ * listener;
  AudioOutput::SetVolume(channel_, clip_, base);
  // Either pause silences the main clip, but one-shots follow the listener's pause alone, so
  // Pause() on the source does not hold them.
  AudioOutput::SetPaused(channel_, clip_, paused_ || AudioListener::pause());
  for (const OneShot& shot : oneShots_) {
    AudioOutput::SetVolume(shot.channel, shot.clip, base * shot.volumeScale);
    AudioOutput::SetPaused(shot.channel, shot.clip, AudioListener::pause());
  }
}

void AudioSource::OnEnable() {
  auto& sources = AudioOutput::EnabledSources();
  // Also drops entries whose source is gone, so the list does not grow with dead references.
  sources.erase(std::remove_if(sources.begin(), sources.end(), [](const Ref<AudioSource>& s) { return !s; }),
                sources.end());
  sources.push_back(Ref<AudioSource>(this));
  if (playOnAwake_ && clip_ != nullptr) Play();
}

void AudioSource::OnDisable() {
  // Disabling ends playback for good: the time returns to zero, and enabling again starts the clip
  // only through playOnAwake.
  Stop();
  for (const OneShot& shot : oneShots_) AudioOutput::Stop(shot.channel, shot.clip);
  oneShots_.clear();
  auto& sources = AudioOutput::EnabledSources();
  const Ref<AudioSource> self(this);
  sources.erase(std::remove_if(sources.begin(), sources.end(),
                               [&](const Ref<AudioSource>& s) { return !s || s == self; }),
                sources.end());
}

void AudioSource::Update() {
  if (AudioListener::pause()) return;
  // Unscaled time keeps sounds advancing when the game's time scale is 0. A negative pitch moves
  // forward at its absolute speed, and a pitch of 0 holds the position.
  const float step = Time::unscaledDeltaTime() * std::fabs(pitch_);
  if (playing_ && !paused_ && clip_ != nullptr) {
    time_ += step;
    const float length = clip_->length();
    if (time_ >= length) {
      // The length test keeps fmod from dividing by zero; an empty clip stops at its first update
      // even when looping. For a clip of 2.0 seconds, a time of 2.1 wraps to 0.1.
      if (loop_ && length > 0.0f) {
        time_ = std::fmod(time_, length);
      } else {
        playing_ = false;
        time_ = 0.0f;
        channel_ = -1;
      }
    }
  }
  for (OneShot& shot : oneShots_) shot.time += step;
  // Shots are dropped by their own clock and not by asking the device, so the outcome is the same
  // with or without one.
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [](const OneShot& s) { return s.time >= s.clip->length(); }),
                  oneShots_.end());
}

}  // namespace Engine
