// Calls each library's registration function; a library with components or settings assets adds its call here
// (static linking would otherwise drop registrations that nothing references).
#include "game/setup/game_setup.h"

#include "framework/foundation/runtime/state_components.h"
#include "framework/services/ads/ad_settings.h"
#include "framework/services/ads/advertising.h"
#include "framework/services/backend/service_settings.h"
#include "framework/services/notifications/notification_registration.h"
#include "framework/services/startup/runtime_manager.h"
#include "framework/tween/core/runtime_utilities.h"
#include "framework/ui/button/ui_button.h"
#include "framework/ui/canvas/canvas_resizer.h"
#include "framework/ui/loader/loading_component.h"
#include "framework/ui/popups/popup_root_holder.h"
#include "framework/ui/popups/ui_popup.h"
#include "game/data/config_controller.h"
#include "game/data/constant.h"
#include "game/gameplay/creatures/creature_registration.h"
#include "game/gameplay/creatures/game_link.h"
#include "game/gameplay/flow/flow_calls.h"
#include "game/gameplay/flow/flow_registration.h"
#include "game/gameplay/hazards/hazard_registration.h"
#include "game/gameplay/line/line_registration.h"
#include "game/gameplay/movers/mover_registration.h"
#include "game/gameplay/player/game_state_query.h"
#include "game/gameplay/player/player_registration.h"
#include "game/leaderboard/button/leaderboard_button_registration.h"
#include "game/leaderboard/messages/message_registration.h"
#include "game/leaderboard/ranking/ranking_registration.h"
#include "game/popups/menus/menus_registration.h"
#include "game/popups/popup_registration.h"
#include "game/popups/screens/screens_flow.h"
#include "game/popups/screens/screens_registration.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/loading/loading_controller.h"
#include "game/services/sound/sound_registration.h"
#include "platform/anim/anim_registration.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween/tween.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/audio/audio_registration.h"
#include "platform/engine/layer_mask.h"
#include "platform/physics/physics_registration.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/render_registration.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_registration.h"

namespace GameSetup {

namespace {
// The layer of the gameplay background, which the first touch of a level ignores.
constexpr int kBackgroundLayer = 8;
}  // namespace

// Holds no state and no guard of its own, so repeating it is harmless only while each function
// called here tolerates repetition; a newly added one must do so too. Platform types are
// registered first, then framework and game types.
void RegisterAllTypes() {
  Engine::RegisterRenderComponents();
  Engine::RegisterPhysicsComponents();
  Engine::RegisterAudioComponents();
  Engine::RegisterAnimComponents();
  Engine::UI::RegisterUIComponents();
  Zelvane::RegisterStateMachineComponents();
  Zelvane::UI::RegisterPopupManagerComponents();
  Zelvane::UI::RegisterCanvasComponents();
  Zelvane::UI::RegisterUIPopupComponents();
  Zelvane::Loader::RegisterLoaderComponents();
  Zelvane::Monetization::RegisterAdSettings();
  Zelvane::GameService::RegisterBackendTypes();
  RegisterSoundComponents();
  RegisterPopupComponents();
  Zelvane::UI::RegisterUIButtonComponents();
  RegisterLeaderboardMessageComponents();
  RegisterLeaderboardRankingComponents();
  RegisterLeaderboardButtonComponents();
  RegisterScreenComponents();
  RegisterMenuComponents();
  RegisterFlowComponents();
  RegisterLineComponents();
  RegisterPlayerComponents();
  RegisterCreatureComponents();
  RegisterHazardComponents();
  RegisterMoverComponents();
  RegisterLoadingComponents();
  Zelvane::Notification::RegisterNotificationComponents();
}

// Hands callbacks down to libraries that cannot include the game's headers, so they can call up
// into it. EndSession empties the playing probe, so another run in the same process has to come
// through here again before hazards and creatures can ask whether a level is being played.
void ConfigureEngine() {
  // Ties index 8 to the name in Constant::LAYER_BACKGROUND, so this has to run before anything
  // looks the layer up by that name.
  Engine::LayerMask::SetLayerName(kBackgroundLayer, Constant::LAYER_BACKGROUND);
  // Hazards and creatures act only while a level is played; the flow that knows it sits above them.
  GameLink::SetPlayingProbe(&IsPlayingGame);
  // The level road shows the screens, which are built on top of it.
  FlowCalls::Install({.showHome = &ScreensFlow::ShowHome,
                      .showInGame = &ScreensFlow::ShowInGame,
                      .showWin = &ScreensFlow::ShowWin,
                      .showLose = &ScreensFlow::ShowLose});
  // Animation poses tint the object's sprite; the animation library knows nothing of the renderer.
  Engine::AnimationTint::SetSink([](Engine::GameObject& object, const Engine::Color& tint) {
    // The tint replaces the sprite's colour and is not multiplied into it: a pose tint of (1, 0.5,
    // 0.5, 1) becomes the sprite's colour whatever it was before, alpha included. An object
    // without a SpriteRenderer is skipped, so its poses show through scale alone.
    if (auto* sprite = object.GetComponent<Engine::SpriteRenderer>()) sprite->SetColor(tint);
  });
}

// The probe is replaced by an empty one first, so the game's state is no longer asked through it
// during the rest of the teardown. Tweens are reset while their target objects still exist, ahead
// of the scenes. Player prefs close last, so code that runs while the scenes are being reset can
// still reach the stored values.
void EndSession() {
  GameLink::SetPlayingProbe({});
  ConfigController::ResetPublished();
  Tweening::Reset();
  Zelvane::Monetization::Advertising::ResetForTests();
  AdsManager::ResetForTests();
  Engine::Resources::ClearCache();
  Engine::SceneManager::Reset();
  Engine::PlayerPrefs::Close();
}

// Kept apart from RegisterAllTypes because that one may be repeated, while this one is meant to
// run once. Hooks added after the first scene has loaded would miss that load. The framework's
// start-up hooks are registered ahead of the tween engine's.
void RegisterLoadHooks() {
  Zelvane::RuntimeManager::RegisterLoadHooks();
  Zelvane::Tween::RuntimeUtilities::RegisterLoadHooks();
}

}  // namespace GameSetup
