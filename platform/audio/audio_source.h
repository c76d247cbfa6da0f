// AudioSource: plays clips on an object. Play() plays the clip from the start (replacing what this source
// played), PlayOneShot overlaps clips without touching the source's own clip. A muted source keeps playing
// silently: its position advances and it is heard as soon as mute clears. Positions advance in real
// (unscaled) time scaled by pitch; a non-looping clip stops at its end.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace Engine {

class AudioSource : public MonoBehaviour {
public:
  AudioSource();
  ~AudioSource() override;

  AudioClip* clip() const noexcept { return clip_; }
  // Changing the clip stops the source.
  void SetClip(AudioClip* clip);
  bool loop() const noexcept { return loop_; }
  void SetLoop(bool value) noexcept { loop_ = value; }
  bool mute() const noexcept { return mute_; }
  void SetMute(bool value);
  // 0..1, clamped.
  float volume() const noexcept { return volume_; }
  void SetVolume(float value);
  // Playback speed, -3..3 (clamped); recorded with every play.
  float pitch() const noexcept { return pitch_; }
  void SetPitch(float value) noexcept;
  // Plays the clip when the source is enabled.
  bool playOnAwake() const noexcept { return playOnAwake_; }
  void SetPlayOnAwake(bool value) noexcept { playOnAwake_ = value; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays the clip once, overlapping what plays; volumeScale multiplies the source volume. A null clip is
  // ignored (with a warning).
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

  bool isPlaying() const noexcept { return playing_ && !paused_; }
  // Seconds into the source's clip.
  float time() const noexcept { return time_; }
  // One-shots still sounding.
  int oneShotCount() const noexcept { return static_cast<int>(oneShots_.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Applies the current mute, volume and listener volume to the device channels (the listener calls it).
  void RefreshOutput();

private:
  struct OneShot {
    AudioClip* clip;
    float volumeScale;
    float time;
    int channel;
  };
  void Record(AudioClip* clip, float volume, bool oneShot);

  AudioClip* clip_ = nullptr;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool playOnAwake_ = true;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  int channel_ = -1;
  std::vector<OneShot> oneShots_;
};

}  // namespace Engine
