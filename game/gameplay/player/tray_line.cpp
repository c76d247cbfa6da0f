// The tray's first touch, travel and release.
#include "game/gameplay/player/tray_line.h"

#include <cmath>

#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/line/create_line.h"
#include "game/gameplay/line/pointer_over_ui.h"
#include "platform/engine/game_object.h"
#include "platform//anim/tween/transform_tweens.h"
#include "platform/engine/input.h"
#include "platform/engine/transform.h"
#include "platform/log/debug.h"
#include "platform/render/camera.h"

using Engine::Vector3;
using Pattern::Observer::EventName;

float TrayLine::TravelTime(float drawingTime) const {
  float scale = scalePlayer;
  // The negated test also catches NaN, which a plain scale <= 0 would let through. A drawing time
  // of 2 takes 4 at scale 0.5, again 4 at -0.5 with a warning, and 2 at scale 0.
  if (!(scale > 0.0f)) {
    scale = std::isfinite(scale) && scale != 0.0f ? std::fabs(scale) : 1.0f;
    Engine::Debug::LogWarning("TrayLine: the tray's x scale is not positive; travelling as with scale " +
                              std::to_string(scale));
  }
  return drawingTime / scale;
}

bool TrayLine::IsPointerOverUIObject() const { return IsPointerOverBlockingUI(); }

// The scale is read once, so resizing the tray later does not change its travel time.
void TrayLine::Start() { scalePlayer = transform()->lossyScale().x; }

void TrayLine::OnEnable() {
  EventDispatcher::AddListener(EventName::OnMapLevelInitComplete, EventCallback(this, &TrayLine::OnMapLevelInitCompleteEvent));
  EventDispatcher::AddListener(EventName::OnCompleteDraw, EventCallback(this, &TrayLine::OnCompleteDrawEvent));
  EventDispatcher::AddListener(EventName::OnWinGame, EventCallback(this, &TrayLine::OnResultEvent));
  EventDispatcher::AddListener(EventName::OnLoseGame, EventCallback(this, &TrayLine::OnResultEvent));
}

void TrayLine::OnDisable() {
  EventDispatcher::RemoveListener(EventName::OnMapLevelInitComplete, EventCallback(this, &TrayLine::OnMapLevelInitCompleteEvent));
  EventDispatcher::RemoveListener(EventName::OnCompleteDraw, EventCallback(this, &TrayLine::OnCompleteDrawEvent));
  EventDispatcher::RemoveListener(EventName::OnWinGame, EventCallback(this, &TrayLine::OnResultEvent));
  EventDispatcher::RemoveListener(EventName::OnLoseGame, EventCallback(this, &TrayLine::OnResultEvent));
}

void TrayLine::OnDestroy() {
  releaseTimer_.Kill();
  path_.Kill();
}

void TrayLine::OnMapLevelInitCompleteEvent(EventName, const std::any&) {
  // A release timer still running from before finds this flag false and ends without releasing.
  canReleaseHand = false;
  isStartGame = true;
}

void TrayLine::Update() {
  // The pointer-down test first: it is free, the UI ray cast is not, and the outcome is the same.
  if (!isStartGame || !Engine::Input::GetMouseButtonDown(0) || IsPointerOverUIObject()) return;
  const Vector3 tray = transform()->position();
  const Vector3 pointer = Engine::Input::mousePosition();
  const Engine::Camera* camera = Engine::Camera::main();
  const Vector3 world = camera != nullptr ? camera->ScreenToWorldPoint(Vector3{pointer.x, pointer.y, 0.0f}) : pointer;
  // The drawer refuses a first touch whose way from the tray crosses a forbidden area. Such a touch is not spent:
  // the tray keeps waiting, or the level could never end and only the replay button would lead on.
  if (CreateLine::CrossesForbiddenArea({tray.x, tray.y}, {world.x, world.y})) return;
  // Cleared before the dispatch, so one accepted touch starts one line until the next
  // OnMapLevelInitComplete.
  isStartGame = false;
  DataFinger finger;
  // The line starts at the tray itself, with the finger's world position as its second point.
  finger.posInput = {tray, world};
  EventDispatcher::Dispatch(EventName::OnStartDraw, finger);
}

void TrayLine::OnCompleteDrawEvent(EventName, const std::any& data) {
  // The pointer form of any_cast gives null for another payload type instead of throwing. Such an
  // event, or one without points, leaves the stored drawing in place, and the tray travels that
  // one again if it has points.
  if (const auto* finger = std::any_cast<DataFinger>(&data); finger != nullptr && !finger->posInput.empty()) {
    dataFinger = *finger;
    transform()->SetPosition(dataFinger.posInput.front());
  }
  if (dataFinger.posInput.empty()) return;
  const float duration = TravelTime(dataFinger.time);
  canReleaseHand = true;

  // Killing the earlier timer first keeps a second completed drawing from causing two releases.
  releaseTimer_.Kill();
  releaseTimer_ = Tweening::CreateSequence();
  // The sequence holds no steps; its delay equals the path's duration, so it completes as the tray
  // reaches the end. The callback holds a Ref, not a bare this, and tests it before use.
  releaseTimer_.SetDelay(duration).SetTarget(this).OnComplete([self = Engine::Ref<TrayLine>(this)] {
    if (!self || !self->canReleaseHand) return;
    EventDispatcher::Dispatch(EventName::OnReleaseHand);
    // self is tested again because a listener of OnReleaseHand may have destroyed the tray during
    // the dispatch.
    if (self) self->canReleaseHand = false;
  });

  path_.Kill();
  // Straight segments with linear easing keep the tray's speed even, and sharing duration with the
  // timer ties the release to the last point.
  path_ = Tweening::Path(transform(), dataFinger.posInput, duration, Tweening::PathType::Linear, 10)
              .SetEase(Tweening::Ease::Linear);
}

// The tray keeps travelling after a win or loss; only the release at the end is called off,
// because the timer's callback checks this flag.
void TrayLine::OnResultEvent(EventName, const std::any&) { canReleaseHand = false; }
