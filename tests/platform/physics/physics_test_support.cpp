// Shared fixture of the physics tests.
#include "physics_test_support.h"

#include "platform/physics/internal/settings.h"

namespace physics_test {

using namespace Engine;

const char* KindName(Kind kind) {
  // There is no default label, so compilers that check enum switches can point out a kind added
  // later. The return after the switch covers values outside the enum.
  switch (kind) {
    case Kind::Static: return "static";
    case Kind::Kinematic: return "kinematic";
    case Kind::Dynamic: return "dynamic";
  }
  return "?";
}

void Recorder::Add(const char* what, GameObject* other) {
  // A recorder without a log stays silent, and a missing other side is written as "null".
  if (log != nullptr) log->push_back(gameObject()->name() + ":" + what + ":" + (other ? other->name() : "null"));
}

PhysicsTest::PhysicsTest() {
  // The settings are shared by all tests in the process, so without this a layer pair ignored in
  // one test would stay ignored in the next.
  Detail::Settings() = Detail::PhysicsSettings{};
  Time::SetFixedDeltaTime(static_cast<float>(kStep));
}

std::vector<std::string> PhysicsTest::LogOf(const std::string& name) const {
  std::vector<std::string> out;
  for (const auto& line : log_) {
    // Searching only at position 0 makes this a prefix test. The colon keeps "A" from also
    // matching entries of "A2".
    if (line.rfind(name + ":", 0) == 0) out.push_back(line);
  }
  return out;
}

GameObject* PhysicsTest::Box(const std::string& name, Vector3 position, Kind kind, bool trigger, Vector3 size,
                             bool gravity) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  if (kind != Kind::Static) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(kind == Kind::Kinematic);
    rb->SetUseGravity(gravity);
  }
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  // The recorder comes before any behaviour a test adds later, and it writes into the fixture's
  // own log.
  go->AddComponent<Recorder>()->log = &log_;
  return go;
}

GameObject* PhysicsTest::Box2D(const std::string& name, Vector2 position, Kind kind, bool trigger, Vector2 size,
                               float gravityScale) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(Vector3{position.x, position.y, 0});
  if (kind != Kind::Static) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(kind == Kind::Kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    rb->SetGravityScale(gravityScale);
  }
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  go->AddComponent<Recorder>()->log = &log_;
  return go;
}

}  // namespace physics_test
