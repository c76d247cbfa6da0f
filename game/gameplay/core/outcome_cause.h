// What decided a level: the payload of the win and lose events. The game manager keeps the one of the outcome it
// accepts, so a replay can say why a level ended (the hazard that killed the character, the goal it reached, or
// that it lay still or left the screen).
#pragma once

#include <string>

struct OutcomeCause {
  enum class Kind { None, Hazard, Goal, Stillness, OffScreen };
  Kind kind = Kind::None;
  // The component type of the hazard or goal ("ChainSaw", "Pedestal"); empty for the other kinds.
  std::string source;

  bool operator==(const OutcomeCause&) const = default;
};

// "hazard", "goal", "stillness", "leaving the screen", "nothing".
const char* OutcomeCauseKindName(OutcomeCause::Kind kind);
