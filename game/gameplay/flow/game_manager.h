// The game manager: the state of the current level and the road of every level through prepare, start and
// outcome (only the first outcome of a level counts), the background, the play time that paces interstitials
// and the developer FPS overlay.
#pragma once

#include <any>

#include "game/gameplay/core/event_name.h"
#include "game/gameplay/core/outcome_cause.h"
#include "game/gameplay/core/singleton.h"
#include "game/gameplay/flow/game_state.h"
#include "game/gameplay/flow/level_controller.h"
#include "platform/engine/ref.h"
#include "platform/render/fps_counter.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

class GameManager : public Singleton<GameManager> {
public:
  static constexpr int TargetFrameRate = 80;
  static constexpr float WinPopupDelay = 2.0f;
  static constexpr float LosePopupDelay = 1.5f;
  static constexpr float DimmedBackgroundAlpha = 0.8f;

  Engine::Ref<::LevelController> LevelController;
  ::GameState GameState = ::GameState::PrepareGame;
  Engine::Ref<Engine::UI::Image> Background;
  Engine::Sprite* lightBG = nullptr;
  Engine::Sprite* darkBG = nullptr;

  // The FPS overlay on the manager's own object, or null.
  Engine::FPSCounter* fpsCounter() const;

  void PrepareLevel();
  void StartGame();
  void ReturnHome();
  void ReplayGame();
  void PlayCurrentLevel();
  void NextLevel();
  void BackLevel();
  // Accept the level's outcome unless one was accepted already, then run the result sequence with the delay.
  void OnWinGame(float delayPopupShowTime);
  void OnLoseGame(float delayPopupShowTime);
  void UpdateScore();
  // What decided the accepted outcome of the current level (Kind::None before one, or when a developer button
  // decided it).
  const OutcomeCause& DecidedBy() const { return decidedBy_; }
  void ChangeFpsCounterState();

  // Its own creation step in place of the singleton registration: the frame-rate target only.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

private:
  void OnWinGameEvent(Pattern::Observer::EventName name, const std::any& data);
  void OnLoseGameEvent(Pattern::Observer::EventName name, const std::any& data);
  void ApplyBackground(Level::ETypeBackground type);
  void RunWinSequence(float delayPopupShowTime);
  void RunLoseSequence(float delayPopupShowTime);
  ::LevelController* Levels() const;
  std::string CurrentLevelName() const;
  // Keeps the cause of an outcome event when that outcome is the first of the level.
  void KeepCause(const std::any& data);
  bool scoreSubscribed_ = false;
  OutcomeCause decidedBy_;
};
