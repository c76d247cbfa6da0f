// The listener's global volume and pause, pushed to every enabled source.
#include "platform/audio/audio_listener.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/internal/audio_output.h"

namespace Engine {
namespace {
// One set of values for the whole program; sources read it through AudioListener when they play,
// refresh or advance.
struct ListenerState {
  float volume = 1.0f;
  bool paused = false;
};
ListenerState& State() {
  static ListenerState state;
  return state;
}
void RefreshAll() {
  // An entry may refer to a source that no longer exists, so each one is resolved and skipped when
  // null.
  for (const Ref<AudioSource>& source : AudioOutput::EnabledSources()) {
    if (AudioSource* live = source.Get()) live->RefreshOutput();
  }
}
}  // namespace

float AudioListener::volume() noexcept { return State().volume; }
void AudioListener::SetVolume(float value) noexcept {
  // Stored before the refresh, because RefreshOutput reads the volume back through
  // AudioListener::volume().
  State().volume = std::clamp(value, 0.0f, 1.0f);
  RefreshAll();
}
bool AudioListener::pause() noexcept { return State().paused; }
void AudioListener::SetPause(bool paused) noexcept {
  State().paused = paused;
  RefreshAll();
}
void AudioListener::Reset() noexcept {
  State() = ListenerState{};
  RefreshAll();
}

}  // namespace Engine
