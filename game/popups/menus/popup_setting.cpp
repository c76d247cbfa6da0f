// The settings switches over the stored switches; writing a sound switch reaches the sound controller at once
// through its change notification, the vibration switch is only stored.
#include "game/popups/menus/popup_setting.h"

#include "game/data/data.h"
#include "game/popups/menus/menu_helpers.h"
#include "platform/anim/tween/transform_tweens.h"

namespace {

bool StoredSwitch(SettingType type) {
  switch (type) {
    case SettingType::BackgroundSound: return Data::BgSoundState();
    case SettingType::FxSound: return Data::FxSoundState();
    case SettingType::Vibration: return Data::VibrateState();
  }
  return false;
}

void StoreSwitch(SettingType type, bool value) {
  switch (type) {
    case SettingType::BackgroundSound: Data::SetBgSoundState(value); break;
    case SettingType::FxSound: Data::SetFxSoundState(value); break;
    case SettingType::Vibration: Data::SetVibrateState(value); break;
  }
}

}  // namespace

void Switcher::SetupData() { IsOn = StoredSwitch(SettingType); }

void Switcher::SetupUI() {
  if (Engine::UI::Text* label = SwitchText.Get()) label->SetText(IsOn ? "On" : "Off");
  if (Engine::UI::Image* knob = Switch.Get()) knob->SetSprite(IsOn ? On : Off);
}

void Switcher::Setup() {
  SetupData();
  SetupUI();
}

void Switcher::OnEnable() {
  SetupData();
  Engine::Transform* place = IsOn ? OnPos.Get() : OffPos.Get();
  if (Engine::UI::Image* knob = Switch.Get(); knob != nullptr && place != nullptr) {
    knob->transform()->SetPosition(place->position());
  }
  SetupUI();
}

void Switcher::Switching() {
  if (SwitchState == ::SwitchState::Moving) return;
  SwitchState = ::SwitchState::Moving;
  Engine::Transform* place = IsOn ? OffPos.Get() : OnPos.Get();
  Engine::UI::Image* knob = Switch.Get();
  // A press accepted after the half-way point starts a new move, which takes over from the one still running.
  move_.Kill();
  if (knob != nullptr && place != nullptr) move_ = Tweening::Move(knob->transform(), place->position(), TimeSwitching);
  store_.Kill();
  Engine::Ref<Switcher> self(this);
  store_ = Tweening::CreateSequence();
  store_.AppendInterval(TimeSwitching * 0.5f).AppendCallback([self] {
    Switcher* switcher = self.Get();
    if (switcher == nullptr) return;
    StoreSwitch(switcher->SettingType, !switcher->IsOn);
    switcher->SetupData();
    switcher->SetupUI();
    switcher->SwitchState = ::SwitchState::Idle;
  });
}

void Switcher::OnDestroy() {
  move_.Kill();
  store_.Kill();
}

void SwitchSetting::Switch() {
  isActive = !isActive;
  gameObject()->SetActive(isActive);
}
