// Handles, deferred destruction, immediate destruction and instantiation.
#include <unordered_set>

#include "recorder.h"

namespace EngineTest {
namespace {

using Engine::FrameLoop;
using Engine::FramePhase;
using Engine::GameObject;
using Engine::Object;
using Engine::Ref;

using Lifetime = EngineFixture;

// Destruction has two stages. Destroy marks the object, its components and its children, and
// handles read as null from then on; the memory is released after the EndOfFrame hooks of the next
// frame.
TEST_F(Lifetime, DestroyNullsEveryHandleAtOnceButFreesOnlyAtTheFlush) {
  Recorder* a = Make("A");
  GameObject* child = GameObject::Create("Child", a->transform());
  Ref<GameObject> objectRef(a->gameObject());
  Ref<Recorder> componentRef(a);
  // A handle converts to one of a base type and still follows the same object.
  Ref<Engine::Component> baseRef = componentRef;
  Ref<GameObject> childRef(child);
  ASSERT_TRUE(objectRef && componentRef && baseRef && childRef);

  // The start value of -1 tells a hook that did not run from one that saw nothing freed.
  int freedInFrame = -1;
  FrameLoop::AddHook(FramePhase::EndOfFrame, [&] { freedInFrame = FreedRecorders(); });
  Object::Destroy(a->gameObject());
  Object::Destroy(a->gameObject());  // a second call is harmless

  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(baseRef);
  EXPECT_FALSE(childRef);  // children go with their parent
  EXPECT_TRUE(componentRef == nullptr);
  EXPECT_EQ(componentRef.Get(), nullptr);
  // Access through a dead handle throws instead of reaching the object, although its memory is
  // still there.
  EXPECT_THROW((void)componentRef->gameObject(), Engine::MissingReferenceException);
  EXPECT_TRUE(a->IsDestroyed());  // memory still valid this frame
  EXPECT_FALSE(Object::IsAlive(a));

  driver.Step(1, 0.005);
  EXPECT_EQ(freedInFrame, 0);
  EXPECT_EQ(FreedRecorders(), 1);
  EXPECT_FALSE(objectRef);
  // A new object reusing the slot is not reached through the old handle.
  Ref<GameObject> fresh(GameObject::Create("Fresh"));
  EXPECT_FALSE(objectRef);
  EXPECT_TRUE(fresh);
  // A null handle is not equal to a live one, even if the new object took over the old slot.
  EXPECT_NE(fresh, objectRef);
}

TEST_F(Lifetime, HandlesCompareHashAndCast) {
  Recorder* a = Make("A");
  Ref<Recorder> one(a);
  Ref<Recorder> two(*a);
  // Equal handles must hash alike, otherwise the set would keep both.
  std::unordered_set<Ref<Recorder>> set{one, two};
  EXPECT_EQ(one, two);
  EXPECT_EQ(set.size(), 1u);
  Ref<Engine::Component> base = one;
  EXPECT_EQ(Engine::RefCast<Recorder>(base).Get(), a);
  // A cast to a type the component does not have gives an empty handle, not an exception.
  EXPECT_FALSE(Engine::RefCast<UpdateOnly>(base));
  EXPECT_FALSE(Ref<Recorder>());
  EXPECT_THROW((void)Ref<Recorder>()->name(), Engine::MissingReferenceException);
}

TEST_F(Lifetime, DestroyedDuringAnotherUpdateGetsNoMoreCallsThenDisableAndDestroy) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  // B comes after A in the update order, so it loses its Update in this same frame along with its
  // LateUpdate. Its teardown waits for the end of the frame.
  a->onUpdate = [b](Recorder&) { Object::Destroy(b->gameObject()); };
  TakeJournal();
  driver.Step(1, 0.005);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:Start", "B:Start", "A:Update", "A:LateUpdate",
                                                     "B:OnDisable", "B:OnDestroy"}));
}

TEST_F(Lifetime, DestroyingAComponentLeavesItsObject) {
  Recorder* a = Make("A");
  GameObject* object = a->gameObject();
  auto* other = object->AddComponent<UpdateOnly>();
  Object::Destroy(a);
  // The lookup skips the destroyed component at once, before the flush removes it.
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  driver.Step(1, 0.005);
  EXPECT_TRUE(Object::IsAlive(object));
  EXPECT_EQ(other->updates, 1);
  EXPECT_EQ(object->AllComponents().size(), 2u);  // Transform and UpdateOnly
  // The Transform cannot be destroyed apart from its object, so the request is refused.
  EXPECT_THROW(Object::Destroy(object->transform()), System::InvalidOperationException);
}

TEST_F(Lifetime, ComponentRemovedInItsAwakeGetsNoEnableButItsDestroy) {
  auto* object = GameObject::Create("A");
  Recorder* a = new Recorder();
  // Has to be set before the component is added, because adding it runs Awake.
  a->onAwake = [](Recorder& self) { Object::Destroy(&self); };
  object->AddComponent(std::unique_ptr<Engine::Component>(a));
  driver.Step(1, 0.005);
  // There is no OnDisable because OnEnable did not happen, but a completed Awake is still paired
  // with OnDestroy.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:Awake", "A:OnDestroy"}));
}

TEST_F(Lifetime, DelayedDestroyWaitsForScaledTime) {
  Recorder* a = Make("A");
  Ref<Recorder> ref(a);
  Object::Destroy(a->gameObject(), 0.5f);
  // Seven frames make 0.4375 s, short of the 0.5 s delay, and the eighth reaches it exactly. A
  // frame of 1/16 s is exact in binary, so rounding cannot shift the boundary.
  driver.Step(7, 0.0625);
  EXPECT_TRUE(ref);
  driver.Step(1, 0.0625);
  EXPECT_FALSE(ref);
}

TEST_F(Lifetime, DestroyImmediateRunsTheCallsNow) {
  Recorder* a = Make("A");
  Ref<Recorder> ref(a);
  TakeJournal();
  // No frame is stepped here: the callbacks, the release of the memory and the removal from the
  // scene are all complete when the call returns.
  Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:OnDisable", "A:OnDestroy"}));
  EXPECT_EQ(FreedRecorders(), 1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Engine::Scenes::GetActiveScene().rootCount(), 0);
}

// A component with a reference field, copied by its clone hook.
class Holder : public Engine::MonoBehaviour {
public:
  Ref<GameObject> target;
  int number = 0;
  // Stays -1 until Awake runs. Recording number there shows whether the clone hook filled the
  // fields before or after Awake.
  int numberSeenInAwake = -1;
  void Awake() override { numberSeenInAwake = number; }
};

void RegisterHolder() {
  // Cloning needs two functions for each type: one makes an empty instance, the other copies the
  // fields. The casts rely on being handed Holder objects, the type registered here.
  Engine::ComponentCloning::Register<Holder>({
      [] { return std::make_unique<Holder>(); },
      [](const Engine::Component& from, Engine::Component& to, const Engine::InstantiateMap& map) {
        const auto& source = static_cast<const Holder&>(from);
        auto& copy = static_cast<Holder&>(to);
        copy.number = source.number;
        // The map turns a reference to something inside the copied tree into its copy and returns
        // an outside object unchanged.
        copy.target = Ref<GameObject>(map.RemapAs(source.target.Get()));
      },
  });
}

TEST_F(Lifetime, InstantiateCopiesTheTreeAndRedirectsInnerReferences) {
  RegisterHolder();
  GameObject* outside = GameObject::Create("Outside");
  GameObject* root = GameObject::Create("Level");
  root->SetTag("Player");
  root->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
  GameObject* child = GameObject::Create("Hand", root->transform());
  child->SetActive(false);
  // Added while number is still 0, so the source saw 0 in its own Awake. A 7 in the copy can only
  // come from the copy's Awake, because the hook does not copy numberSeenInAwake.
  auto* inner = root->AddComponent<Holder>();
  inner->target = child;
  inner->number = 7;
  auto* outer = child->AddComponent<Holder>();
  // Points out of the tree, so the copy must keep referring to the original object.
  outer->target = outside;

  GameObject* copy = Object::Instantiate(*root);
  EXPECT_EQ(copy->name(), "Level");
  EXPECT_EQ(copy->tag(), "Player");
  EXPECT_EQ(copy->transform()->position(), (Engine::Vector3{1.0f, 2.0f, 3.0f}));
  ASSERT_EQ(copy->transform()->childCount(), 1);
  GameObject* copiedChild = copy->transform()->GetChild(0)->gameObject();
  EXPECT_FALSE(copiedChild->activeSelf());
  auto* copiedInner = copy->GetComponent<Holder>();
  ASSERT_NE(copiedInner, inner);
  EXPECT_EQ(copiedInner->target.Get(), copiedChild);
  EXPECT_EQ(copiedInner->numberSeenInAwake, 7);  // fields are in place before Awake
  EXPECT_EQ(copiedChild->GetComponent<Holder>()->target.Get(), outside);

  // Cloning through a component copies its whole object and returns the matching component. The
  // new parent is applied while the local position is kept.
  auto* viaComponent = Object::Instantiate(*inner, outside->transform());
  EXPECT_EQ(viaComponent->gameObject()->transform()->parent(), outside->transform());
  EXPECT_EQ(viaComponent->gameObject()->transform()->localPosition(), (Engine::Vector3{1.0f, 2.0f, 3.0f}));
}

TEST_F(Lifetime, InstantiateWithoutACloneHookFailsBeforeCreatingAnything) {
  Recorder* a = Make("A");
  int roots = Engine::Scenes::GetActiveScene().rootCount();
  // Recorder has no registered clone hook. The unchanged root count shows that the failure leaves
  // no half-built copy in the scene.
  EXPECT_THROW(Object::Instantiate(*a->gameObject()), System::InvalidOperationException);
  EXPECT_EQ(Engine::Scenes::GetActiveScene().rootCount(), roots);
}

TEST_F(Lifetime, FindObjectOfTypeSeesOnlyActiveAndEnabledUnlessAsked) {
  Recorder* hidden = Make("Hidden");
  hidden->gameObject()->SetActive(false);
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(true), hidden);
  Recorder* shown = Make("Shown");
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), shown);
  EXPECT_EQ(Object::FindObjectOfType<Engine::MonoBehaviour>(), shown);  // base classes match
  EXPECT_EQ(Object::FindObjectsOfType<Recorder>(true).size(), 2u);
  // Searches leave out a destroyed behaviour at once, without waiting for a frame. Hidden still
  // exists but is inactive, so the default search finds nothing.
  Object::Destroy(shown);
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
}

}  // namespace
}  // namespace EngineTest
