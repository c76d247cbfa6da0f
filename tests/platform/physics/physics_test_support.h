// Shared fixture of the physics tests: a headless engine stepping exactly one fixed step per frame, objects with
// bodies and colliders in one call, and a behaviour that records the contact calls it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody2d.h"

namespace physics_test {

enum class Kind { Static, Kinematic, Dynamic };
const char* KindName(Kind kind);

// Appends "<receiver>:<call>:<other>" for every contact call, e.g. "A:CollisionEnter:B".
class Recorder : public Engine::MonoBehaviour {
public:
  std::vector<std::string>* log = nullptr;
  void OnCollisionEnter(Engine::Collision& c) override { Add("CollisionEnter", c.gameObject()); }
  void OnCollisionStay(Engine::Collision& c) override { Add("CollisionStay", c.gameObject()); }
  void OnCollisionExit(Engine::Collision& c) override { Add("CollisionExit", c.gameObject()); }
  void OnTriggerEnter(Engine::Collider& o) override { Add("TriggerEnter", o.gameObject()); }
  void OnTriggerStay(Engine::Collider& o) override { Add("TriggerStay", o.gameObject()); }
  void OnTriggerExit(Engine::Collider& o) override { Add("TriggerExit", o.gameObject()); }
  void OnCollisionEnter2D(Engine::Collision2D& c) override { Add("CollisionEnter2D", c.gameObject()); }
  void OnCollisionStay2D(Engine::Collision2D& c) override { Add("CollisionStay2D", c.gameObject()); }
  void OnCollisionExit2D(Engine::Collision2D& c) override { Add("CollisionExit2D", c.gameObject()); }
  void OnTriggerEnter2D(Engine::Collider2D& o) override { Add("TriggerEnter2D", o.gameObject()); }
  void OnTriggerStay2D(Engine::Collider2D& o) override { Add("TriggerStay2D", o.gameObject()); }
  void OnTriggerExit2D(Engine::Collider2D& o) override { Add("TriggerExit2D", o.gameObject()); }

private:
  void Add(const char* what, Engine::GameObject* other);
};

class PhysicsTest : public ::testing::Test {
protected:
  static constexpr double kStep = 1.0 / 64.0;
  PhysicsTest();
  // Runs frames of one fixed step each.
  void Step(int frames = 1) { driver_.Step(frames, kStep); }
  // Only the entries that start with "<name>:".
  std::vector<std::string> LogOf(const std::string& name) const;

  // A box at `position` with a recorder; a body of the given kind (no gravity unless asked).
  Engine::GameObject* Box(const std::string& name, Engine::Vector3 position, Kind kind, bool trigger = false,
                          Engine::Vector3 size = {1, 1, 1}, bool gravity = false);
  Engine::GameObject* Box2D(const std::string& name, Engine::Vector2 position, Kind kind, bool trigger = false,
                            Engine::Vector2 size = {1, 1}, float gravityScale = 0.0F);

  Engine::HeadlessDriver driver_;
  std::vector<std::string> log_;
};

}  // namespace physics_test
