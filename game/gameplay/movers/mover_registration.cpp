// Template fields of the movers.
#include "game/gameplay/movers/mover_registration.h"

#include "game/gameplay/movers/bounce.h"
#include "game/gameplay/movers/move_object.h"
#include "platform/assets/component_registration.h"

// PathQueue, currentPoint, nextPoint and the two tweens are not listed: Start fills the queue from
// Path, and StartMove sets the rest for each segment.
ZELVANE_COMPONENT(MoveObject) {
  fields.Add("TargetMoveGO", &MoveObject::TargetMoveGO)
      .Add("isRun", &MoveObject::isRun)
      .Add("IsPlayOnAwake", &MoveObject::IsPlayOnAwake)
      .Add("IsLoop", &MoveObject::IsLoop)
      .Add("IsLookAtTarget", &MoveObject::IsLookAtTarget)
      .Add("Speed", &MoveObject::Speed)
      .Add("MoveDelay", &MoveObject::MoveDelay)
      .Add("RotateDelay", &MoveObject::RotateDelay)
      .Add("PointNumb", &MoveObject::PointNumb)
      .Add("Radius", &MoveObject::Radius)
      .Add("CircleSpawnType", &MoveObject::CircleSpawnType)
      .Add("Path", &MoveObject::Path)
      .Add("circleListPoint", &MoveObject::circleListPoint);
}

// posOffset and tempPos are left out because Start reads the resting position from the transform
// and each physics step works out tempPos again from it.
ZELVANE_COMPONENT(BounceGameObject) {
  fields.Add("IsRotate", &BounceGameObject::IsRotate)
      .Add("DegreesPerSecond", &BounceGameObject::DegreesPerSecond)
      .Add("Amplitude", &BounceGameObject::Amplitude)
      .Add("Frequency", &BounceGameObject::Frequency);
}

// The axis flags default to false, so a template that sets none of them leaves the object still,
// whatever its Speed.
ZELVANE_COMPONENT(RotateGameObject) {
  fields.Add("Speed", &RotateGameObject::Speed)
      .Add("IsRotationX", &RotateGameObject::IsRotationX)
      .Add("IsRotationY", &RotateGameObject::IsRotationY)
      .Add("IsRotationZ", &RotateGameObject::IsRotationZ);
}

// Each type named here has its field table above.
void RegisterMoverComponents() {
  ZELVANE_USE_COMPONENT(MoveObject);
  ZELVANE_USE_COMPONENT(BounceGameObject);
  ZELVANE_USE_COMPONENT(RotateGameObject);
}
