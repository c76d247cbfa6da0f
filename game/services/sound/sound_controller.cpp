// Sound kinds to clips, the mute switches and their live application.
#include "game/services/sound/sound_controller.h"

#include "game/data/config_controller.h"
#include "game/data/data.h"
#include "game/gameplay/core/event_controller.h"
#include "platform/log/debug.h"

// The leading :: is needed because this method has the same name as the type and hides it inside
// the class.
std::shared_ptr<::SoundConfig> SoundController::SoundConfig() const { return ConfigController::Sound; }

Engine::AudioClip* SoundController::PickClip(SoundType type) const {
  // Holding the shared pointer keeps the configuration alive while data points into it.
  std::shared_ptr<::SoundConfig> config = SoundConfig();
  const SoundData* data = config ? config->GetSoundDataByType(type) : nullptr;
  if (data == nullptr) {
    Engine::Debug::LogWarning("Can't found sound data");
    return nullptr;
  }
  std::string name = data->GetRandomAudioClip();
  if (name.empty()) return nullptr;  // a kind without clips plays nothing
  return Engine::AudioClip::Find(name);
}

void SoundController::PlayFX(SoundType type) {
  Engine::AudioClip* clip = PickClip(type);
  if (clip != nullptr && FxAudio) FxAudio->PlayOneShot(clip);
}

void SoundController::PlayBackground(SoundType type) {
  Engine::AudioClip* clip = PickClip(type);
  // Tested before the source is touched, so a kind without a clip leaves the current music
  // playing.
  if (clip == nullptr || !BackgroundAudio) return;
  BackgroundAudio->SetClip(clip);
  BackgroundAudio->Play();
}

void SoundController::PauseBackground() {
  if (BackgroundAudio) BackgroundAudio->Pause();
}

void SoundController::Setup() {
  // The stored switches mean "sound on", hence the negation for mute.
  if (BackgroundAudio) BackgroundAudio->SetMute(!Data::BgSoundState());
  if (FxAudio) FxAudio->SetMute(!Data::FxSoundState());
}

void SoundController::Awake() { Engine::Object::DontDestroyOnLoad(gameObject()); }

void SoundController::Start() {
  // Applies the stored switches once directly, because the notification reports later changes and
  // not the state at start.
  Setup();
  EventController::OnSoundChanged.Subscribe(NotificationHandler(this, &SoundController::Setup));
  subscribed_ = true;
}

// An object destroyed before its Start ran has no subscription to remove, which the flag records.
void SoundController::OnDestroy() {
  // The notification is static: a destroyed controller must not stay on it.
  if (subscribed_) EventController::OnSoundChanged.Unsubscribe(NotificationHandler(this, &SoundController::Setup));
  Singleton<SoundController>::OnDestroy();
}
