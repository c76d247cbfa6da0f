// Template fields of the creatures, in the order the level templates list them.
#include "game/gameplay/creatures/creature_registration.h"

#include "game/gameplay/creatures/animator_component.h"
#include "game/gameplay/creatures/attack_enemy.h"
#include "game/gameplay/creatures/enemy.h"
#include "game/gameplay/creatures/tentacle.h"
#include "platform/assets/component_registration.h"

namespace {
// Binds template field names to members of the creature classes, one table per component. The
// patrolling creatures list the shared Enemy fields first through one helper and then add their
// own, so a field added to the helper appears in each of their tables. RegisterCreatureComponents
// names every component that has a table here, and the two lists must be kept in step. The strings
// are separate from the C++ names, so renaming a member must leave its string unchanged.
template <class T>
void PatrolFields(Engine::FieldTable<T>& fields) {
  fields.Add("leftLimit", &Enemy::leftLimit)
      .Add("rightLimit", &Enemy::rightLimit)
      .Add("left", &Enemy::left)
      .Add("localScaleZ", &Enemy::localScaleZ)
      .Add("rangePosition", &Enemy::rangePosition)
      .Add("moveSpeed", &Enemy::moveSpeed);
}
}  // namespace

// The current clip has no entry, because PlayAnimation sets it at run time.
ZELVANE_COMPONENT(AnimatorComponent) {
  fields.Add("animator", &AnimatorComponent::animator)
      .Add("isPlaying", &AnimatorComponent::isPlaying)
      .Add("animName", &AnimatorComponent::animName);
}

// Start recomputes leftLimit, rightLimit and localScaleZ from the transform, so stored values for
// these do not last; left, rangePosition and moveSpeed do take effect.
ZELVANE_COMPONENT(Enemy) { PatrolFields(fields); }

ZELVANE_COMPONENT(Bat) {
  PatrolFields(fields);
  fields.Add("typemove", &Bat::typemove)
      .Add("isHit", &Bat::isHit)
      .Add("topLimit", &Bat::topLimit)
      .Add("bottomLimit", &Bat::bottomLimit)
      .Add("down", &Bat::down)
      .Add("rangeYPosition", &Bat::rangeYPosition)
      .Add("Blood", &Bat::Blood);
}

// The stored animator is replaced in Start when model is set.
ZELVANE_COMPONENT(Depacito_Spider) {
  PatrolFields(fields);
  fields.Add("isMoveLeft", &Depacito_Spider::isMoveLeft)
      .Add("isMoveRight", &Depacito_Spider::isMoveRight)
      .Add("isMove", &Depacito_Spider::isMove)
      .Add("model", &Depacito_Spider::model)
      .Add("animator", &Depacito_Spider::animator);
}

ZELVANE_COMPONENT(FlappyBird) { PatrolFields(fields); }

ZELVANE_COMPONENT(MrTentacle) {
  fields.Add("Model", &MrTentacle::Model).Add("animator", &MrTentacle::animator).Add("timeMove", &MrTentacle::timeMove);
}

ZELVANE_COMPONENT(AttackEnemy) {
  fields.Add("offsetCheck", &AttackEnemy::offsetCheck)
      .Add("attackRange", &AttackEnemy::attackRange)
      .Add("checkVision", &AttackEnemy::checkVision)
      .Add("targetCheckRight", &AttackEnemy::targetCheckRight)
      .Add("targetCheckLeft", &AttackEnemy::targetCheckLeft)
      .Add("isAttack", &AttackEnemy::isAttack);
}

void RegisterCreatureComponents() {
  ZELVANE_USE_COMPONENT(AnimatorComponent);
  ZELVANE_USE_COMPONENT(Enemy);
  ZELVANE_USE_COMPONENT(Bat);
  ZELVANE_USE_COMPONENT(Depacito_Spider);
  ZELVANE_USE_COMPONENT(FlappyBird);
  ZELVANE_USE_COMPONENT(MrTentacle);
  ZELVANE_USE_COMPONENT(AttackEnemy);
}
