// SetActive and enabled fan-out, start of behaviours created inactive, lookups through the hierarchy.
#include "recorder.h"

namespace EngineTest {
namespace {

using Engine::GameObject;

using Activation = EngineFixture;

// An object is active in the hierarchy when its own flag and those of its ancestors are set.
// Toggling the parent therefore reaches C, while Off stays silent because its own flag is already
// cleared.
TEST_F(Activation, SetActiveFansOutParentsFirstAndRespectsInactiveChildren) {
  Recorder* parent = Make("P");
  Recorder* child = Make("C", parent->transform());
  Recorder* off = Make("Off", parent->transform());
  off->gameObject()->SetActive(false);
  // Taking the journal also empties it, so the calls made during setup do not show up in the next
  // comparison.
  TakeJournal();

  parent->gameObject()->SetActive(false);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"P:OnDisable", "C:OnDisable"}));
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  // C keeps its own flag while the parent is off, which is why it comes back with the parent and
  // Off does not.
  EXPECT_TRUE(child->gameObject()->activeSelf());

  parent->gameObject()->SetActive(true);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"P:OnEnable", "C:OnEnable"}));
  EXPECT_FALSE(off->gameObject()->activeInHierarchy());
}

TEST_F(Activation, BehaviourCreatedInactiveStartsTheFirstFrameItIsActive) {
  GameObject* object = GameObject::Create("A");
  object->SetActive(false);
  // Awake runs on adding even though the object is inactive; OnEnable and Start wait for
  // activation.
  object->AddComponent<Recorder>();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:Awake"}));
  // The three frames of this test add up to 0.015 s, less than one 0.02 s fixed step, so no
  // FixedUpdate enters the journal.
  driver.Step(2, 0.005);
  EXPECT_TRUE(TakeJournal().empty());
  object->SetActive(true);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:OnEnable"}));
  driver.Step(1, 0.005);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:Start", "A:Update", "A:LateUpdate"}));
}

TEST_F(Activation, EnabledAndDeactivatedBeforeItsFirstFrameDoesNotStart) {
  Recorder* a = Make("A");
  // Recorder was enabled on creation and is waiting for Start. Deactivating it must cancel that
  // wait, and the next activation must renew it.
  a->gameObject()->SetActive(false);
  driver.Step(1, 0.005);
  EXPECT_FALSE(a->HasStarted());
  a->gameObject()->SetActive(true);
  driver.Step(1, 0.005);
  EXPECT_TRUE(a->HasStarted());
  // Toggling a behaviour that has started must not queue another Start.
  a->SetEnabled(false);
  a->SetEnabled(true);
  TakeJournal();
  driver.Step(1, 0.005);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:Update", "A:LateUpdate"}));  // Start ran once only
}

TEST_F(Activation, DisabledBehaviourGetsNoUpdates) {
  Recorder* a = Make("A");
  a->SetEnabled(false);
  EXPECT_FALSE(a->isActiveAndEnabled());
  TakeJournal();
  // The frame holds a full fixed step, so the empty journal covers FixedUpdate as well as Update
  // and LateUpdate.
  driver.Step(1, 0.02);
  EXPECT_TRUE(TakeJournal().empty());
}

// An interface found by lookups on any component that implements it.
struct Marker {
  virtual ~Marker() = default;
};
// Marker is not a component type, so a lookup by Marker has to test what each component implements
// instead of comparing exact types.
class Marked : public Engine::MonoBehaviour, public Marker {};

TEST_F(Activation, LookupsWalkTheHierarchyAndSkipInactiveUnlessAsked) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root->transform());
  GameObject* leaf = GameObject::Create("Leaf", mid->transform());
  auto* marked = leaf->AddComponent<Marked>();
  auto* top = root->AddComponent<UpdateOnly>();

  EXPECT_EQ(root->GetComponentInChildren<Marker>(), marked);
  EXPECT_EQ(leaf->GetComponentInParent<UpdateOnly>(), top);
  // A component forwards the lookup to its own object, so it can find itself through an interface.
  EXPECT_EQ(marked->GetComponent<Marker>(), marked);
  Marker* found = nullptr;
  EXPECT_TRUE(leaf->TryGetComponent(found));

  // The leaf's own flag stays set; it is hidden because an ancestor is inactive.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), marked);
  // The two are the UpdateOnly on the root and the Marked on the leaf. Without inactive objects,
  // the root's one remains.
  EXPECT_EQ(root->GetComponentsInChildren<Engine::MonoBehaviour>(true).size(), 2u);
  EXPECT_EQ(root->GetComponentsInChildren<Engine::MonoBehaviour>().size(), 1u);
}

TEST_F(Activation, LayersAndTags) {
  GameObject* object = GameObject::Create("A");
  // An unregistered name yields -1 rather than an exception, so callers have to check before using
  // it as a layer.
  EXPECT_EQ(Engine::LayerMask::NameToLayer("BackGround"), -1);
  Engine::LayerMask::SetLayerName(8, "BackGround");
  EXPECT_EQ(Engine::LayerMask::NameToLayer("BackGround"), 8);
  EXPECT_EQ(Engine::LayerMask::LayerToName(5), "UI");
  object->SetLayer(8);
  EXPECT_EQ(object->layer(), 8);
  // Layers run from 0 to 31. The range check comes before the assignment, so the object is still
  // on layer 8 afterwards.
  EXPECT_THROW(object->SetLayer(32), System::ArgumentOutOfRangeException);
  EXPECT_EQ(object->layer(), 8);
  EXPECT_TRUE(object->CompareTag("Untagged"));
  object->SetTag("Player");
  // Tags compare with case, so "player" does not match "Player".
  EXPECT_FALSE(object->CompareTag("player"));
}

}  // namespace
}  // namespace EngineTest
