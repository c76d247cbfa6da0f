// The level road: prepare, start and accepting outcomes.
#include "game/gameplay/flow/game_manager.h"

#include "framework/services/backend/auth_service.h"
#include "game/data/data.h"
#include "game/gameplay/core/event_controller.h"
#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/flow/flow_calls.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/analytics/firebase_manager.h"
#include "platform/device/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

using Pattern::Observer::EventName;

// Drives a level through the states PrepareGame, PlayingGame and then WinGame or LoseGame. Start
// goes to the home screen, which already prepares a level; the play methods prepare again and
// start at once. Outcomes arrive as bus events or direct calls, and both pass the same guard, so
// the first one locks the state until the next PrepareLevel. The level number lives in Data, and
// the level controller reads it from there when preparing.
Engine::FPSCounter* GameManager::fpsCounter() const { return GetComponent<Engine::FPSCounter>(); }

::LevelController* GameManager::Levels() const {
  // The member LevelController hides the class of the same name inside this class, hence the
  // leading :: on the type. The reference set in the scene wins over the singleton.
  if (::LevelController* set = LevelController.Get()) return set;
  return ::LevelController::Instance();
}

std::string GameManager::CurrentLevelName() const {
  const ::LevelController* levels = Levels();
  const Level* level = levels != nullptr ? levels->CurrentLevel.Get() : nullptr;
  return level != nullptr ? level->gameObject()->name() : std::string();
}

void GameManager::Awake() { Engine::Application::SetTargetFrameRate(TargetFrameRate); }

void GameManager::OnEnable() {
  EventDispatcher::AddListener(EventName::OnWinGame, EventCallback(this, &GameManager::OnWinGameEvent));
  EventDispatcher::AddListener(EventName::OnLoseGame, EventCallback(this, &GameManager::OnLoseGameEvent));
}

void GameManager::OnDisable() {
  // Removal is given the same object and method pair as OnEnable, so the two lists must stay
  // matched.
  EventDispatcher::RemoveListener(EventName::OnWinGame, EventCallback(this, &GameManager::OnWinGameEvent));
  EventDispatcher::RemoveListener(EventName::OnLoseGame, EventCallback(this, &GameManager::OnLoseGameEvent));
}

void GameManager::Start() {
  Engine::Object::DontDestroyOnLoad(gameObject());
  ReturnHome();
  EventController::CurrentLevelChanged += NotificationHandler(this, &GameManager::UpdateScore);
  // OnDestroy can run on a manager whose Start never did, so this flag records that there is a
  // subscription to undo.
  scoreSubscribed_ = true;
}

void GameManager::OnDestroy() {
  // The manager lives for the whole run; an engine reset or a test tear-down still must not leave a dangling
  // subscriber behind.
  if (scoreSubscribed_) EventController::CurrentLevelChanged -= NotificationHandler(this, &GameManager::UpdateScore);
  Singleton<GameManager>::OnDestroy();
}

void GameManager::FixedUpdate() {
  // Adds up seconds of actual play only; time on the home screen, in preparation or after an
  // outcome does not count.
  if (GameState == ::GameState::PlayingGame) AdsManager::TotalTimesPlay += Engine::Time::fixedDeltaTime();
}

void GameManager::KeepCause(const std::any& data) {
  // The same test as in OnWinGame and OnLoseGame, so a late event cannot overwrite the cause of
  // the outcome that was accepted.
  if (GameState == ::GameState::LoseGame || GameState == ::GameState::WinGame) return;
  // The pointer form of any_cast gives null for an empty or different payload instead of throwing;
  // the cause then falls back to the default.
  const auto* cause = std::any_cast<OutcomeCause>(&data);
  decidedBy_ = cause != nullptr ? *cause : OutcomeCause{};
}

void GameManager::OnWinGameEvent(EventName, const std::any& data) {
  // Must come before OnWinGame, which changes GameState and would make KeepCause ignore this very
  // event.
  KeepCause(data);
  OnWinGame(WinPopupDelay);
}

void GameManager::OnLoseGameEvent(EventName, const std::any& data) {
  KeepCause(data);
  OnLoseGame(LosePopupDelay);
}

void GameManager::PrepareLevel() {
  // Sent before anything changes, so listeners still see the previous state and the previous
  // level.
  EventDispatcher::Dispatch(EventName::PrepareLevel);
  GameState = ::GameState::PrepareGame;
  decidedBy_ = {};
  ::LevelController* levels = Levels();
  if (levels == nullptr) {
    Engine::Debug::LogError("GameManager: no LevelController in the scene");
    return;
  }
  levels->PrepareLevel();
  // When no level could be loaded, the background stays as it was.
  if (const Level* level = levels->CurrentLevel.Get()) ApplyBackground(level->typeBG);
}

void GameManager::ApplyBackground(Level::ETypeBackground type) {
  Engine::UI::Image* image = Background.Get();
  if (image == nullptr) return;
  switch (type) {
    case Level::ETypeBackground::Dark:
      image->SetSprite(darkBG);
      // Resets the whole colour, while the light cases change only alpha and keep the tint. Going
      // from Dark to LightAlpha therefore gives (1, 1, 1, 0.8).
      image->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
      break;
    case Level::ETypeBackground::LightAlpha: {
      image->SetSprite(lightBG);
      Engine::Color color = image->color();
      color.a = DimmedBackgroundAlpha;
      image->SetColor(color);
      break;
    }
    case Level::ETypeBackground::LightNormal: {
      image->SetSprite(lightBG);
      Engine::Color color = image->color();
      color.a = 1.0f;
      image->SetColor(color);
      break;
    }
  }
}

void GameManager::StartGame() {
  FirebaseManager::OnStartLevel(Data::CurrentLevel(), CurrentLevelName());
  // Set before the dispatch below, so OnStartGame listeners already find the game in play.
  GameState = ::GameState::PlayingGame;
  // Hiding comes first; the other way round it would also close the in-game popup.
  FlowCalls::HideAllPopups();
  FlowCalls::ShowInGamePopup();
  EventDispatcher::Dispatch(EventName::OnStartGame);
}

void GameManager::ReturnHome() {
  PrepareLevel();
  FlowCalls::HideAllPopups();
  FlowCalls::ShowHomePopup();
}

void GameManager::ReplayGame() {
  PrepareLevel();
  StartGame();
}

void GameManager::PlayCurrentLevel() {
  PrepareLevel();
  StartGame();
}

void GameManager::NextLevel() {
  // Stored before preparing, because PrepareLevel loads whatever number Data holds: from 7, this
  // stores 8 and then loads for 8.
  Data::SetCurrentLevel(Data::CurrentLevel() + 1);
  PrepareLevel();
  StartGame();
}

void GameManager::BackLevel() {
  Data::SetCurrentLevel(Data::CurrentLevel() - 1);
  PrepareLevel();
  StartGame();
}

void GameManager::OnWinGame(float delayPopupShowTime) {
  if (GameState == ::GameState::LoseGame || GameState == ::GameState::WinGame) return;
  // Set before the sequence runs, so an outcome raised during it or its delay is dropped. A fall
  // one second into the 2.0 second win delay does not turn the win into a loss.
  GameState = ::GameState::WinGame;
  RunWinSequence(delayPopupShowTime);
}

void GameManager::OnLoseGame(float delayPopupShowTime) {
  if (GameState == ::GameState::LoseGame || GameState == ::GameState::WinGame) return;
  GameState = ::GameState::LoseGame;
  RunLoseSequence(delayPopupShowTime);
}

// Posts the stored level as the player's leaderboard score, once the player is logged in and named; the
// answer is not awaited.
void GameManager::UpdateScore() {
  using Zelvane::GameService::AuthService;
  AuthService* auth = AuthService::Instance();
  if (auth == nullptr || !auth->isLoggedIn) return;
  if (!AuthService::IsCompleteSetupName()) return;
  AuthService::UpdatePlayerStatistics("RANK_LEVEL", Data::CurrentLevel());
}

void GameManager::ChangeFpsCounterState() {
  // The overlay can be toggled only in testing mode.
  if (!Data::IsTesting()) return;
  Engine::FPSCounter* counter = fpsCounter();
  if (counter == nullptr) return;
  counter->SetEnabled(!counter->isActiveAndEnabled());
}
