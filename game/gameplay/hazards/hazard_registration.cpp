// Template fields of the hazards and goals, in the order the level templates list them.
#include "game/gameplay/hazards/hazard_registration.h"

#include "game/gameplay/hazards/blades.h"
#include "game/gameplay/hazards/electric.h"
#include "game/gameplay/hazards/goals.h"
#include "game/gameplay/hazards/obstacle.h"
#include "game/gameplay/hazards/obstacle_trigger.h"
#include "game/gameplay/hazards/tornado.h"
#include "platform/assets/component_registration.h"

// Describes the template fields of the hazards and goals, one block per type, and then registers
// the types in one function. Each type appears twice, in a block and in a use line below, and both
// lists have to stay in step when a component is added or removed. The quoted names tie template
// data to members, so they must match what the templates contain.
ZELVANE_COMPONENT(Obstacle) { fields.Add("isHit", &Obstacle::isHit); }
// Inherited fields are listed again for each derived type, with the pointer taken from the base
// that declares them.
ZELVANE_COMPONENT(Bomb) { fields.Add("isHit", &Obstacle::isHit).Add("fxExploxe", &Bomb::fxExploxe); }
ZELVANE_COMPONENT(BulletCanon) {
  fields.Add("isHit", &Obstacle::isHit)
      .Add("isAttack", &BulletCanon::isAttack)
      .Add("speedBullet", &BulletCanon::speedBullet)
      .Add("fxExploxe", &BulletCanon::fxExploxe)
      .Add("bulletRender", &BulletCanon::bulletRender);
}
ZELVANE_COMPONENT(Canon) {
  fields.Add("isHit", &Obstacle::isHit)
      .Add("Bullet", &Canon::Bullet)
      .Add("BulletPos", &Canon::BulletPos)
      .Add("speedBullet", &Canon::speedBullet)
      .Add("timeReloadBullet", &Canon::timeReloadBullet)
      .Add("direction", &Canon::direction)
      .Add("startAttack", &Canon::startAttack);
}

// An empty block still matters: the type has no fields to fill but needs a description to be
// registered.
ZELVANE_COMPONENT(ObstacleTrigger) {}
ZELVANE_COMPONENT(BarbedWire) { fields.Add("Blood", &BarbedWire::Blood).Add("isHit", &BarbedWire::isHit); }
ZELVANE_COMPONENT(FireElement) {}
ZELVANE_COMPONENT(LavaSurface) {}
ZELVANE_COMPONENT(WaterSurface) { fields.Add("WaterEffect", &WaterSurface::WaterEffect); }

ZELVANE_COMPONENT(Pedestal) { fields.Add("isTouch", &Pedestal::isTouch); }
ZELVANE_COMPONENT(Cylinder) {
  // When model is set, Start overwrites animator with what it finds there, so a template's
  // animator lasts only without a model.
  fields.Add("isTouch", &Pedestal::isTouch).Add("model", &Cylinder::model).Add("animator", &Cylinder::animator);
}

ZELVANE_COMPONENT(ChainSaw) {
  // Because isHit is a template field, a saw can start already spent.
  fields.Add("rotateSpeed", &ChainSaw::rotateSpeed).Add("Blood", &ChainSaw::Blood).Add("isHit", &ChainSaw::isHit);
}
ZELVANE_COMPONENT(BloodObstacle) { fields.Add("Blood", &BloodObstacle::Blood).Add("isHit", &BloodObstacle::isHit); }
ZELVANE_COMPONENT(Trap) { fields.Add("Blood", &Trap::Blood).Add("isHit", &Trap::isHit); }
ZELVANE_COMPONENT(IceWall) {}
ZELVANE_COMPONENT(Tornado) { fields.Add("forceMove", &Tornado::forceMove).Add("isPull", &Tornado::isPull); }
ZELVANE_COMPONENT(ElectricTwo) {
  // The field names repeat the members' spelling exactly. Start replaces lineRenderer with the one
  // found on electricLine when that object is set.
  fields.Add("eletricbase1", &ElectricTwo::eletricbase1)
      .Add("eletricbase2", &ElectricTwo::eletricbase2)
      .Add("electricLine", &ElectricTwo::electricLine)
      .Add("lineRenderer", &ElectricTwo::lineRenderer)
      .Add("isHit", &ElectricTwo::isHit);
}
// Here a template's animator takes precedence, unlike the cylinder's, and Model is only the
// fallback.
ZELVANE_COMPONENT(Door) { fields.Add("Model", &Door::Model).Add("animator", &Door::animator); }
ZELVANE_COMPONENT(Flag) { fields.Add("Model", &Flag::Model).Add("animator", &Flag::animator); }
ZELVANE_COMPONENT(Cube) {}

// Follows the order of the blocks above, which makes a missing type easy to spot.
void RegisterHazardComponents() {
  ZELVANE_USE_COMPONENT(Obstacle);
  ZELVANE_USE_COMPONENT(Bomb);
  ZELVANE_USE_COMPONENT(BulletCanon);
  ZELVANE_USE_COMPONENT(Canon);
  ZELVANE_USE_COMPONENT(ObstacleTrigger);
  ZELVANE_USE_COMPONENT(BarbedWire);
  ZELVANE_USE_COMPONENT(FireElement);
  ZELVANE_USE_COMPONENT(LavaSurface);
  ZELVANE_USE_COMPONENT(WaterSurface);
  ZELVANE_USE_COMPONENT(Pedestal);
  ZELVANE_USE_COMPONENT(Cylinder);
  ZELVANE_USE_COMPONENT(ChainSaw);
  ZELVANE_USE_COMPONENT(BloodObstacle);
  ZELVANE_USE_COMPONENT(Trap);
  ZELVANE_USE_COMPONENT(IceWall);
  ZELVANE_USE_COMPONENT(Tornado);
  ZELVANE_USE_COMPONENT(ElectricTwo);
  ZELVANE_USE_COMPONENT(Door);
  ZELVANE_USE_COMPONENT(Flag);
  ZELVANE_USE_COMPONENT(Cube);
}
