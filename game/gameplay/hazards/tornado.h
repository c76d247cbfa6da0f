// A tornado: knocks the character off the tray, throws it up to a world height and is ready again half a
// second later.
#pragma once

#include "platform/engine/component.h"

class Tornado : public Engine::MonoBehaviour {
public:
  float forceMove = 10.0f;  // the world height the character is thrown to
  bool isPull = false;

  void OnCollisionEnter(Engine::Collision& collision) override;
};
