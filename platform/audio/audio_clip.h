// Audio clips: sound assets by name. "WinGame" is Sounds/WinGame.wav under the assets root (16-bit or 8-bit PCM
// WAV); its length, rate and channel count are read from the file. Clips are shared and live for the run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/assets/object_codecs.h"
#include "platform/engine/object.h"

namespace Engine {

class AudioClip : public Object {
public:
  AudioClip(std::string name, std::filesystem::path file, int frequency, int channels, int samples);

  // Seconds: samples / frequency.
  float length() const noexcept { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0.0f; }
  int frequency() const noexcept { return frequency_; }
  int channels() const noexcept { return channels_; }
  int samples() const noexcept { return samples_; }
  // The WAV file; empty for a clip made in memory.
  const std::filesystem::path& file() const noexcept { return file_; }

  // A named clip from the assets' Sounds folder, loaded once; null (and an error in the log naming the file)
  // when it is missing or not a PCM WAV. Names are relative paths without ".wav"; ".." is refused.
  static AudioClip* Find(const std::string& name);
  // A silent clip of the given length kept by the store under the name (tests, generated sounds).
  static AudioClip* Create(const std::string& name, float lengthSeconds, int frequency = 22050, int channels = 1);
  // Forgets every loaded clip (the device drops their sample data). For test fixtures.
  static void UnloadAll();

private:
  std::filesystem::path file_;
  int frequency_;
  int channels_;
  int samples_;
};

template <>
struct AssetLoader<AudioClip*> {
  static AudioClip* Load(const std::string& name) { return AudioClip::Find(name); }
  static std::string NameOf(AudioClip* const& clip) { return clip == nullptr ? std::string() : clip->name(); }
  static bool IsEmpty(AudioClip* const& clip) { return clip == nullptr; }
};

}  // namespace Engine
