// The scene-singleton base: search, registration at creation, and release at destruction.
#include <gtest/gtest.h>

#include "game/gameplay/core/singleton.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_driver.h"

namespace {

// Uses the base registration step.
class Registered : public Singleton<Registered> {};

// Replaces the registration step, so it is found only by searching.
class SearchedOnly : public Singleton<SearchedOnly> {
public:
  void Awake() override {}
};

}  // namespace

TEST(SingletonTest, AnEmptySearchRecordsNothingAndSearchesAgain) {
  Engine::HeadlessDriver driver;
  EXPECT_EQ(SearchedOnly::Instance(), nullptr);
  auto* object = Engine::GameObject::Create("Manager");
  auto* component = object->AddComponent<SearchedOnly>();
  EXPECT_EQ(SearchedOnly::Instance(), component);

  // A second one that does not register stays alive; the record keeps the first.
  auto* other = Engine::GameObject::Create("Manager 2")->AddComponent<SearchedOnly>();
  driver.Step();
  EXPECT_TRUE(Engine::Object::IsAlive(other));
  EXPECT_EQ(SearchedOnly::Instance(), component);
}

TEST(SingletonTest, ALaterRegisteringInstanceDestroysItsObject) {
  Engine::HeadlessDriver driver;
  auto* first = Engine::GameObject::Create("First")->AddComponent<Registered>();
  Engine::Ref<Engine::GameObject> secondObject = Engine::GameObject::Create("Second");
  secondObject->AddComponent<Registered>();
  driver.Step();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(Registered::Instance(), first);
}

TEST(SingletonTest, DestroyingTheRecordClearsItAndTheNextLookupSearches) {
  Engine::HeadlessDriver driver;
  auto* first = Engine::GameObject::Create("First")->AddComponent<Registered>();
  EXPECT_EQ(Registered::Instance(), first);
  Engine::Object::Destroy(first->gameObject());
  driver.Step();
  EXPECT_EQ(Registered::Instance(), nullptr);

  auto* replacement = Engine::GameObject::Create("Again")->AddComponent<Registered>();
  EXPECT_EQ(Registered::Instance(), replacement);  // registered itself, since the record was empty
}

TEST(SingletonTest, AComponentFoundBeforeItsRegistrationDestroysItself) {
  Engine::HeadlessDriver driver;
  Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create("Early");
  {
    Engine::CreationBatch batch;  // defers the registration step
    auto* component = object->AddComponent<Registered>();
    EXPECT_EQ(Registered::Instance(), component);  // recorded by the search
  }
  driver.Step();
  EXPECT_FALSE(object);
  EXPECT_EQ(Registered::Instance(), nullptr);
}
