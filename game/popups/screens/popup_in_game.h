// The HUD over a level: the level labels, home, replay, skip for a rewarded ad and the developer buttons; and
// the marker that makes a HUD button ignore presses once the level is decided.
#pragma once

#include <vector>

#include "game/popups/popup.h"
#include "game/popups/screens/ui_effects.h"
#include "platform/engine/ref.h"
#include "platform/ui/text.h"

class PopupInGame : public Popup {
public:
  Engine::Ref<Engine::UI::Text> LevelText;
  Engine::Ref<Engine::UI::Text> LevelTypeText;

  // The UI effects on the popup's active descendants, read now.
  std::vector<UIEffect*> UIEffects() const;

  // "Level A" for a stored variant 0, "Level B" for any other value.
  static std::string LevelTypeLabel(int variant);

  void Start() override;
  void OnDestroy() override;
  void BeforeShow() override;
  void BeforeHide() override;

  void Setup();
  void OnClickHome();
  void OnClickReplay();
  void OnClickPrevious();
  void OnClickSkip();
  void OnClickLevelA();
  void OnClickLevelB();
  void OnClickLose();
  void OnClickWin();
  void HideUI();

  // A skip waits for its rewarded ad; further skips are ignored until it ends.
  bool IsSkipPending() const noexcept { return skipPending_; }

private:
  void RestartLevel();
  bool subscribed_ = false;
  bool skipPending_ = false;
};

class ButtonInGame : public Engine::MonoBehaviour {
public:
  void OnEnable() override;
  void OnDisable() override;
  void TurnOn();
  void TurnOff();
};
