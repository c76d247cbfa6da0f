// KeepAcrossScenes: keeps its object (and the components on it) alive through every later scene load, for the
// services a scene sets up once per run, such as the reminder notifications of the first scene.
#pragma once

#include "platform/engine/component.h"

class KeepAcrossScenes : public Engine::MonoBehaviour {
public:
  void Awake() override;
};
