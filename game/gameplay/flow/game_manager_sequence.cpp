// The sequences that follow an accepted win or loss: notifications, analytics, ad-pacing counters, stored
// progress, the result sound, then after the delay the interstitial decision and the result popup.
#include "game/data/data.h"
#include "game/gameplay/core/event_controller.h"
#include "game/gameplay/flow/flow_calls.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/analytics/firebase_manager.h"
#include "game/services/sound/sound_controller.h"
#include "platform/anim/tween/tween.h"

namespace {

void PlaySound(SoundType type) {
  if (SoundController* sound = SoundController::Instance()) sound->PlayFX(type);
}

}  // namespace

void GameManager::RunWinSequence(float delayPopupShowTime) {
  EventController::OnWinLevel.Raise();
  FirebaseManager::OnWinGame(Data::CurrentLevel(), CurrentLevelName());
  AdsManager::TotalLevelWinLose += 1;
  Data::SetCurrentLevel(Data::CurrentLevel() + 1);
  PlaySound(SoundType::WinGame);
  Data::SetIsWin(true);
  // The level object is still the one just won when the delay ends (nothing prepares a level before the popup).
  Tweening::CreateSequence().AppendInterval(delayPopupShowTime).AppendCallback([self = Engine::Ref<GameManager>(this)] {
    AdsManager::ShowInterstitial([self] {
      const ::LevelController* levels = self ? self->Levels() : nullptr;
      const Level* level = levels != nullptr ? levels->CurrentLevel.Get() : nullptr;
      FlowCalls::ShowWinPopup(level != nullptr ? level->BonusMoney : 0);
    });
  });
}

void GameManager::RunLoseSequence(float delayPopupShowTime) {
  EventController::OnLoseLevel.Raise();
  FirebaseManager::OnLoseGame(Data::CurrentLevel(), CurrentLevelName());
  AdsManager::TotalLevelLose += 1;
  PlaySound(SoundType::LoseGame);
  Data::SetIsWin(false);
  Tweening::CreateSequence().AppendInterval(delayPopupShowTime).AppendCallback([] {
    AdsManager::ShowInterstitial([] { FlowCalls::ShowLosePopup(); });
  });
}
