// Electric bars between two poles: the first time the character is the nearest thing on the line between the
// poles it is burned and the level is lost.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/render/line_renderer.h"

class ElectricTwo : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::GameObject> eletricbase1;
  Engine::Ref<Engine::GameObject> eletricbase2;
  Engine::Ref<Engine::GameObject> electricLine;
  Engine::Ref<Engine::LineRenderer> lineRenderer;
  bool isHit = false;

  void Start() override;
  void Update() override;
};
