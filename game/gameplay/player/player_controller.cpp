// Skins, burned look and the off-screen loss.
#include "game/gameplay/player/player_controller.h"

#include "game/data/data.h"
#include "game/gameplay/core/event_controller.h"
#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/core/outcome_cause.h"
#include "game/gameplay/player/game_state_query.h"
#include "platform/engine/game_object.h"
#include "platform//device/screen.h"
#include "platform/engine/transform.h"

using Pattern::Observer::EventName;

// The skin handler stays attached from Start to OnDestroy, so a skin change also reaches a
// disabled character. The release and burn listeners last only while it is enabled.
void PlayerController::Start() {
  m_camera = Engine::Ref<Engine::Camera>(Engine::Camera::main());
  isCheck = false;
  EventController::CurrentPlayerSkinChanged += NotificationHandler(this, &PlayerController::SetSkin);
  subscribed_ = true;
}

void PlayerController::OnDestroy() {
  // The flag limits the removal to an object whose Start has run and added the handler.
  if (subscribed_) EventController::CurrentPlayerSkinChanged -= NotificationHandler(this, &PlayerController::SetSkin);
  subscribed_ = false;
}

void PlayerController::OnEnable() {
  SetSkin();
  EventDispatcher::AddListener(EventName::OnReleaseHand, EventCallback(this, &PlayerController::OnReleaseHandEvent));
  EventDispatcher::AddListener(EventName::OnBurnerPlayer, EventCallback(this, &PlayerController::OnBurnerPlayerEvent));
}

void PlayerController::OnDisable() {
  EventDispatcher::RemoveListener(EventName::OnReleaseHand, EventCallback(this, &PlayerController::OnReleaseHandEvent));
  EventDispatcher::RemoveListener(EventName::OnBurnerPlayer, EventCallback(this, &PlayerController::OnBurnerPlayerEvent));
}

void PlayerController::SetSkin() {
  const int id = Data::CurrentPlayerSkinId();
  Engine::Renderer* renderer = m_renderer.Get();
  // An id outside SkinList leaves the present texture in place; with three skins, ids 0 to 2 are
  // accepted.
  if (renderer == nullptr || id < 0 || id >= static_cast<int>(SkinList.size())) return;
  renderer->material()->SetTexture(MainTextureSlot, SkinList[static_cast<std::size_t>(id)]);
}

void PlayerController::Burned() {
  // This uses the same texture slot as SetSkin, so a later enable or skin change paints over the
  // burned look.
  if (Engine::Renderer* renderer = m_renderer.Get()) renderer->material()->SetTexture(MainTextureSlot, m_MainBurned);
}

void PlayerController::OnReleaseHandEvent(EventName, const std::any&) { isCheck = true; }
void PlayerController::OnBurnerPlayerEvent(EventName, const std::any&) { Burned(); }

void PlayerController::Update() {
  if (!isOutScreen && isCheck) CheckVisibility();
}

void PlayerController::CheckVisibility() {
  if (!IsPlayingGame()) {
    // isOutScreen doubles as the mark that checking is over: it is set here without a loss being
    // sent, and Update then stays idle even if another release sets isCheck.
    isOutScreen = true;
    isCheck = false;
    return;
  }
  const Engine::Camera* camera = m_camera.Get();
  // Starting from false means that a missing camera or renderer counts as off screen and loses the
  // level.
  bool onScreen = false;
  if (camera != nullptr) {
    const Engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
    const Engine::Renderer* renderer = m_renderer.Get();
    // The object's position must lie strictly inside the screen and its renderer must be visible.
    // On a screen 1080 wide, x = 1080 is already outside, even if part of the picture still shows.
    onScreen = screen.x > 0.0f && screen.y > 0.0f && screen.x < static_cast<float>(Engine::Screen::width()) &&
               screen.y < static_cast<float>(Engine::Screen::height()) && renderer != nullptr && renderer->isVisible();
  }
  if (!onScreen) {
    // Setting the flag before the dispatch keeps the loss from being sent again by later frames.
    isOutScreen = true;
    EventDispatcher::Dispatch(EventName::OnLoseGame, OutcomeCause{OutcomeCause::Kind::OffScreen, {}});
  }
}
