/*
 * Lists which members of the character's components are registered as fields and gathers the types
 * in one registration call. Members left out start from their defaults in the class and are set
 * while the game runs.
 */
#include "game/gameplay/player/player_registration.h"

#include "game/gameplay/player/check_immovability.h"
#include "game/gameplay/player/check_vision_component.h"
#include "game/gameplay/player/hand_controller.h"
#include "game/gameplay/player/hand_turtorial.h"
#include "game/gameplay/player/player_controller.h"
#include "game/gameplay/player/test_direction.h"
#include "game/gameplay/player/tray_line.h"
#include "platform/assets/component_registration.h"
#include "platform/render/sprite.h"

ZELVANE_COMPONENT(TrayLine) {
  fields.Add("isStartGame", &TrayLine::isStartGame)
      .Add("scalePlayer", &TrayLine::scalePlayer)
      .Add("canReleaseHand", &TrayLine::canReleaseHand);
}

ZELVANE_COMPONENT(HandController) {
  fields.Add("isReleaseHand", &HandController::isReleaseHand).Add("_parent", &HandController::_parent);
}

// m_camera is not listed because Start looks it up; isCheck and isOutScreen begin as false and
// follow the game's events.
ZELVANE_COMPONENT(PlayerController) {
  fields.Add("m_renderer", &PlayerController::m_renderer)
      .Add("m_timeCheck", &PlayerController::m_timeCheck)
      .Add("m_MainBurned", &PlayerController::m_MainBurned)
      .Add("SkinList", &PlayerController::SkinList);
}

ZELVANE_COMPONENT(CheckImmovability) { fields.Add("timeCheck", &CheckImmovability::timeCheck); }

// direction, checkPoint and hit are left out, since each 3D cast overwrites them.
ZELVANE_COMPONENT(CheckVisionComponent) {
  fields.Add("distane", &CheckVisionComponent::distane).Add("layerMark", &CheckVisionComponent::layerMark);
}

// The table is empty, but the type still needs one to be registered below.
ZELVANE_COMPONENT(TestDirection) {}

// A value given for end lasts until GetDataTurtorial brings a line with at least two points.
ZELVANE_COMPONENT(HandTurtorial) { fields.Add("Hand", &HandTurtorial::Hand).Add("end", &HandTurtorial::end); }

void RegisterPlayerComponents() {
  ZELVANE_USE_COMPONENT(TrayLine);
  ZELVANE_USE_COMPONENT(HandController);
  ZELVANE_USE_COMPONENT(PlayerController);
  ZELVANE_USE_COMPONENT(CheckImmovability);
  ZELVANE_USE_COMPONENT(CheckVisionComponent);
  ZELVANE_USE_COMPONENT(TestDirection);
  ZELVANE_USE_COMPONENT(HandTurtorial);
}
