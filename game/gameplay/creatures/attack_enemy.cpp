// The attacking creature's sight and exit.
#include "game/gameplay/creatures/attack_enemy.h"

#include "platform/anim/tween/tweening.h"
#include "platform/log/debug.h"

// Looks to each side on every physics step until that side has a target; the first sighting on
// either side starts one 3-second tween to local height 15, and isAttack keeps it from starting
// again.
void AttackEnemy::FixedUpdate() {
  CheckVisionComponent* vision = checkVision.Get();
  if (vision == nullptr) return;
  if (!targetCheckLeft) targetCheckLeft = vision->CheckVision(false, offsetCheck);
  if (!targetCheckRight) targetCheckRight = vision->CheckVision(true, offsetCheck);
  if (isAttack || (!targetCheckLeft && !targetCheckRight)) return;
  Tweening::LocalMoveY(transform(), 15.0f, 3.0f);
  isAttack = true;
  Engine::Debug::Log("jajdsd");
}
