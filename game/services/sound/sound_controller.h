// The game's audio: one background clip at a time and overlapping one-shot effects, each a random clip of a
// sound kind from the published sound configuration, muted by the two stored switches.
#pragma once

#include <memory>

#include "game/data/config_types.h"
#include "game/gameplay/core/singleton.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/ref.h"

class SoundController : public Singleton<SoundController> {
public:
  Engine::Ref<Engine::AudioSource> BackgroundAudio;
  Engine::Ref<Engine::AudioSource> FxAudio;

  // The published ConfigController::Sound (may be empty before the configuration controller ran).
  std::shared_ptr<::SoundConfig> SoundConfig() const;

  // Plays one clip of the kind once on FxAudio, over whatever plays there.
  void PlayFX(SoundType type);
  // Puts one clip of the kind on BackgroundAudio and starts it from the beginning.
  void PlayBackground(SoundType type);
  void PauseBackground();
  // Mutes each source exactly when its switch is off.
  void Setup();

  // Keeps the object across loads only: this manager is found by the singleton's search, never registered.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  // The clip to play for the kind; nullptr (after the warning for a missing kind) when there is nothing to play.
  Engine::AudioClip* PickClip(SoundType type) const;
  bool subscribed_ = false;
};
