// The settings popup and its sliding switches for music, sound effects and vibration. A switch stores its new
// state half-way through the knob's move, and accepts the next press from then on.
#pragma once

#include "game/popups/popup.h"
#include "platform/anim/tween/tween.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

enum class SettingType { BackgroundSound = 0, FxSound = 1, Vibration = 2 };
enum class SwitchState { Idle = 0, Moving = 1 };

class Switcher : public Engine::MonoBehaviour {
public:
  ::SwitchState SwitchState = ::SwitchState::Idle;
  bool IsOn = false;
  ::SettingType SettingType = ::SettingType::BackgroundSound;
  Engine::Sprite* On = nullptr;
  Engine::Sprite* Off = nullptr;
  Engine::Ref<Engine::UI::Image> Switch;
  Engine::Ref<Engine::Transform> OffPos;
  Engine::Ref<Engine::Transform> OnPos;
  Engine::Ref<Engine::UI::Text> SwitchText;  // optional
  float TimeSwitching = 0.5f;

  void SetupData();
  void SetupUI();
  void Setup();
  void Switching();

  void OnEnable() override;
  void OnDestroy() override;

private:
  Tweening::Tween move_;
  Tweening::Sequence store_;
};

// Shows or hides its own object at each call.
class SwitchSetting : public Engine::MonoBehaviour {
public:
  bool isActive = false;

  void Switch();
};

class PopupSetting : public Popup {};

// A login popup with nothing of its own; nothing opens it.
class PopupLogin : public Popup {};
