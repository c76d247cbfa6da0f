// Which level template a stored level number plays, by the configured loop rules.
#pragma once

#include "game/data/config_types.h"

namespace LevelMapping {

// The template number for the level. Past MaxLevel the levels cycle through StartLoopLevel..MaxLevel whatever
// the loop type; up to MaxLevel NormalLoop plays the level itself and RandomLoop a random template from
// StartLoopLevel to MaxLevel - 1. A level number below 1 counts as 1, and a StartLoopLevel outside 1..MaxLevel is
// brought into that range (logged), so every result names a template from 1 to MaxLevel.
int TemplateFor(int indexLevel, const GameConfig& config);

}  // namespace LevelMapping
