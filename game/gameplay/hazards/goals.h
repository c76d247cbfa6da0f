// Goals and level props: the pedestal and the cylinder win the level when the character reaches them; the door
// opens on a win; the flag is a plain marker; the cube becomes solid when the character is released.
#pragma once

#include <any>

#include "game/gameplay/core/event_name.h"
#include "game/gameplay/creatures/animator_component.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

class Pedestal : public Engine::MonoBehaviour {
public:
  bool isTouch = false;

  void OnTriggerEnter(Engine::Collider& other) override;
};

class Cylinder : public Pedestal {
public:
  Engine::Ref<Engine::GameObject> model;
  Engine::Ref<AnimatorComponent> animator;

  void Start() override;
  void OnTriggerEnter(Engine::Collider& other) override;
};

class Door : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::GameObject> Model;
  Engine::Ref<AnimatorComponent> animator;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Open();

private:
  void OnWinGame(Pattern::Observer::EventName, const std::any&);
};

class Flag : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::GameObject> Model;
  Engine::Ref<AnimatorComponent> animator;
};

class Cube : public Engine::MonoBehaviour {
public:
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnReleaseHand(Pattern::Observer::EventName, const std::any&);
};
