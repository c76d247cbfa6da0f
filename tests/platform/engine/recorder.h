// Test fixture: behaviours that write every engine call they receive into one shared journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"

namespace EngineTest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

inline int& FreedRecorders() {
  static int freed = 0;
  return freed;
}

// Records "<object name>:<call>" for every engine call; optional actions run inside the calls.
class Recorder : public Engine::MonoBehaviour {
public:
  std::function<void(Recorder&)> onAwake, onStart, onUpdate, onFixedUpdate;

  ~Recorder() override { ++FreedRecorders(); }

  void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); if (onStart) onStart(*this); }
  void FixedUpdate() override { Note("FixedUpdate"); if (onFixedUpdate) onFixedUpdate(*this); }
  void Update() override { Note("Update"); if (onUpdate) onUpdate(*this); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }

  void Note(const std::string& call) { Journal().push_back(gameObject()->name() + ":" + call); }
};

// Only Update is overridden: the other slots must never reach it.
class UpdateOnly : public Engine::MonoBehaviour {
public:
  int updates = 0;
  void Update() override { ++updates; }
};

// Every test gets a clean engine and an empty journal.
class EngineFixture : public ::testing::Test {
protected:
  EngineFixture() {
    Journal().clear();
    FreedRecorders() = 0;
    Engine::Debug::SetQuiet(true);
  }

  Recorder* Make(const std::string& name, Engine::Transform* parent = nullptr) {
    return Engine::GameObject::Create(name, parent)->AddComponent<Recorder>();
  }

  std::vector<std::string> TakeJournal() {
    std::vector<std::string> lines;
    lines.swap(Journal());
    return lines;
  }

  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
};

}  // namespace EngineTest
