// The root component of every level template: announces the level when it starts and holds its bonus coins and
// background type.
#pragma once

#include <cstdint>

#include "platform/assets/field_codec.h"
#include "platform/engine/component.h"

class Level : public Engine::MonoBehaviour {
public:
  enum class ETypeBackground : std::int32_t { LightNormal = 0, LightAlpha = 1, Dark = 2 };

  int BonusMoney = 0;
  ETypeBackground typeBG = ETypeBackground::LightNormal;

  // Raises OnMapLevelInitComplete: the level's first frame, after every object of it exists.
  void Start() override;
  void OnWinGame() {}
  void OnLoseGame() {}
};

ZELVANE_ENUM(Level::ETypeBackground, {"LightNormal", Level::ETypeBackground::LightNormal},
             {"LightAlpha", Level::ETypeBackground::LightAlpha}, {"Dark", Level::ETypeBackground::Dark})
