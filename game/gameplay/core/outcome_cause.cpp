/*
 * Maps an outcome kind to a string literal, which is never null and must not be freed.
 */
#include "game/gameplay/core/outcome_cause.h"

const char* OutcomeCauseKindName(OutcomeCause::Kind kind) {
  switch (kind) {
    case OutcomeCause::Kind::Hazard: return "hazard";
    case OutcomeCause::Kind::Goal: return "goal";
    case OutcomeCause::Kind::Stillness: return "stillness";
    case OutcomeCause::Kind::OffScreen: return "leaving the screen";
    case OutcomeCause::Kind::None: break;
  }
  // Reached by None and by any value outside the enum, such as a cast 9.
  return "nothing";
}
