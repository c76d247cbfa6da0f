// The device: SDL2_mixer channels when open, nothing when silent; the play record in both cases.
#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/internal/audio_output.h"
#include "platform/log/debug.h"

namespace Engine {
namespace {

// The number of mixer channels, and so the most sounds that can be heard at once.
constexpr int kChannels = 32;

struct DeviceState {
  bool open = false;
  std::vector<PlayRecord> played;
  // Owned here and freed by Close and ForgetClips. A null entry marks a clip that failed to
  // decode.
  std::unordered_map<const AudioClip*, Mix_Chunk*> chunks;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

Mix_Chunk* ChunkOf(AudioClip* clip) {
  DeviceState& s = State();
  if (!s.open || clip == nullptr || clip->file().empty()) return nullptr;
  if (auto it = s.chunks.find(clip); it != s.chunks.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(clip->file().string().c_str());
  if (chunk == nullptr) Debug::LogWarning("Cannot decode sound '" + clip->name() + "': " + Mix_GetError());
  // A failed load is stored as well, so the warning appears once and the file is not decoded again
  // at each play.
  s.chunks.emplace(clip, chunk);
  return chunk;
}

// Maps 0..1 to the mixer's 0..128 with rounding: 0.5 gives 64, and anything above 1 gives 128.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Whether the channel still plays this clip (channels are reused once free).
bool Owns(int channel, AudioClip* clip) {
  if (!State().open || channel < 0) return false;
  // Tests with count first because operator[] alone would insert a null entry, and ChunkOf would
  // then take the clip for one that failed to decode.
  Mix_Chunk* chunk = State().chunks.count(clip) ? State().chunks[clip] : nullptr;
  return chunk != nullptr && Mix_GetChunk(channel) == chunk && Mix_Playing(channel);
}

}  // namespace

bool AudioDevice::Open() {
  DeviceState& s = State();
  if (s.open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("No audio device, sound is off: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Debug::LogWarning(std::string("No audio device, sound is off: ") + Mix_GetError());
    // Undoes the subsystem start above, so a later Open begins from a clean state.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  s.open = true;
  return true;
}

void AudioDevice::Close() {
  DeviceState& s = State();
  if (!s.open) return;
  // Playback stops first, as the chunks may still be in use; they are then freed while the mixer
  // is still open. The play record is kept.
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : s.chunks) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  s.chunks.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.open = false;
}

bool AudioDevice::isOpen() noexcept { return State().open; }

const std::vector<PlayRecord>& AudioDevice::Played() { return State().played; }

void AudioDevice::ClearRecord() { State().played.clear(); }

namespace AudioOutput {

int Play(AudioClip* clip, bool loop, float volume) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (chunk == nullptr) return -1;
  // The first -1 asks for any free channel; the loop count is -1 for endless and 0 for a single
  // pass. If no channel is free the result is -1, which Owns turns down in later calls.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // Set on every successful play, since a channel keeps the volume of the sound that used it
  // before.
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
  return channel;
}

void SetVolume(int channel, AudioClip* clip, float volume) {
  if (Owns(channel, clip)) Mix_Volume(channel, MixVolume(volume));
}

void SetPaused(int channel, AudioClip* clip, bool paused) {
  if (!Owns(channel, clip)) return;
  if (paused) Mix_Pause(channel); else Mix_Resume(channel);
}

void Stop(int channel, AudioClip* clip) {
  if (Owns(channel, clip)) Mix_HaltChannel(channel);
}

void Record(PlayRecord record) { State().played.push_back(std::move(record)); }

// Unlike Close, this leaves the device open; ChunkOf loads a clip's data again at its next play.
void ForgetClips() {
  DeviceState& s = State();
  if (s.open) Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : s.chunks) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  s.chunks.clear();
}

// Filled by AudioSource::OnEnable, pruned there and in OnDisable, and walked by the listener to
// push its settings out.
std::vector<Ref<AudioSource>>& EnabledSources() {
  static std::vector<Ref<AudioSource>> sources;
  return sources;
}

}  // namespace AudioOutput
}  // namespace Engine
