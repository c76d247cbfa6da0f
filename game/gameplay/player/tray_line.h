// The tray of a level: takes the level's first touch to start the line, follows the drawn line point by point
// and releases the character at its end unless the level was decided on the way.
#pragma once

#include <any>

#include "game/gameplay/core/event_name.h"
#include "game/gameplay/line/data_finger.h"
#include "platform/anim/tween/tween.h"
#include "platform/engine/component.h"

class TrayLine : public Engine::MonoBehaviour {
public:
  DataFinger dataFinger;
  bool isStartGame = false;
  float scalePlayer = 1.0f;
  bool canReleaseHand = false;

  // The travel time of a drawing on this tray: the drawing's time over the tray's x scale. A scale that is not
  // a positive number (a content fault) counts by its size, or as 1 when it is 0 or not finite.
  float TravelTime(float drawingTime) const;

  bool IsPointerOverUIObject() const;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void OnMapLevelInitCompleteEvent(Pattern::Observer::EventName name, const std::any& data);
  void OnCompleteDrawEvent(Pattern::Observer::EventName name, const std::any& data);
  void OnResultEvent(Pattern::Observer::EventName name, const std::any& data);
  // The release timer belongs to the tray: it dies with it, so a level prepared again during a travel never
  // gets the old level's release.
  Tweening::Sequence releaseTimer_;
  Tweening::Tween path_;
};
