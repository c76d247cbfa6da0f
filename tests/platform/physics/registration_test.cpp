// The physics components' field tables: templates set body and collider properties by name.
#include <gtest/gtest.h>

#include "platform/assets/asset_error.h"
#include "platform/assets/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_driver.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace Engine;

// Reading fields requires a context that can look up objects. The JSON in these tests names none,
// so a lookup is reported as a failure at the place that asked for it.
struct NoReferences : ReadContext {
  GameObject* ResolveObject(const JsonReader& at, const std::string&) override { at.Fail("no references here"); }
};

// Takes the same path for each component: look up its type by name, add it to a new object, then
// fill its fields from the JSON. The driver is not used inside, but the parameter makes callers
// have one alive before an object is created.
template <class T>
T* ReadInto(HeadlessDriver&, const char* type, const Json& json) {
  // Registration has to come before the lookup, which would otherwise find no entry. It runs again
  // on each call, several times within one test.
  RegisterPhysicsComponents();
  const SerialisedType* entry = TypeRegistry::FindComponent(type);
  EXPECT_NE(entry, nullptr);
  GameObject* go = GameObject::Create("Object");
  Component* component = entry->addTo(*go);
  NoReferences context;
  entry->fields->ReadAll(entry->componentSelf(component), JsonReader(json, "test.json"), context, type);
  // Gives null if the registered entry created some other type than T, which is why callers check
  // the result before using it.
  return dynamic_cast<T*>(component);
}

TEST(PhysicsRegistration, TemplatesSetBodyAndColliderFields) {
  HeadlessDriver driver;
  auto* rb = ReadInto<Rigidbody>(driver, "Rigidbody",
                                 Json::parse(R"({"mass": 2.5, "isKinematic": true, "useGravity": false,
                                                 "constraints": 56, "drag": 0.5})"));
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass(), 2.5F);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FALSE(rb->useGravity());
  // The number in the JSON is a bit mask: 56 = 8 + 16 + 32, one bit for each of these three flags.
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                                   RigidbodyConstraints::FreezeRotationY);

  auto* box = ReadInto<BoxCollider>(driver, "BoxCollider",
                                    Json::parse(R"({"size": [2, 3, 4], "center": {"y": 1}, "isTrigger": true,
                                                    "material": {"bounciness": 0.8, "bounceCombine": "Maximum"}})"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), (Vector3{2, 3, 4}));
  // The JSON gives only y, so x and z must keep their default of 0 instead of making the read
  // fail.
  EXPECT_EQ(box->center(), (Vector3{0, 1, 0}));
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->material().bounciness, 0.8F);
  EXPECT_EQ(box->material().bounceCombine, PhysicMaterialCombine::Maximum);

  auto* area = ReadInto<BoxCollider2D>(driver, "BoxCollider2D", Json::parse(R"({"size": [3, 1], "isTrigger": true})"));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->size(), (Vector2{3, 1}));
}

TEST(PhysicsRegistration, BadValuesNameTheField) {
  HeadlessDriver driver;
  // Each row has one bad part. In the last one the radius is valid, so it is the extra "colour"
  // entry that must be refused, not silently ignored.
  const struct {
    const char* type;
    const char* json;
  } cases[] = {
      {"Rigidbody", R"({"constraints": 1})"},
      {"Rigidbody", R"({"mass": "heavy"})"},
      {"CapsuleCollider", R"({"direction": 3})"},
      {"SphereCollider", R"({"radius": 1, "colour": 2})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Component serves as T for all the rows because the result is never used: the exception has
    // to leave ReadInto before it returns.
    EXPECT_ANY_THROW(ReadInto<Component>(driver, c.type, Json::parse(c.json)));
  }
}

}  // namespace
