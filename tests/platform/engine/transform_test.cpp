// Transform tree and pose: world/local conversions, re-parenting, paths, siblings and change tracking.
#include "recorder.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

using TransformTree = EngineFixture;

// Compares each component on its own. The tolerance absorbs the float error that rotations by 90
// degrees leave behind.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTree, WorldPoseComposesParentTranslationRotationAndScale) {
  Transform* parent = GameObject::Create("P")->transform();
  parent->SetPosition({10.0f, 0.0f, 0.0f});
  parent->SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
  parent->SetLocalScale({2.0f, 2.0f, 2.0f});
  Transform* child = GameObject::Create("C", parent)->transform();
  child->SetLocalPosition({1.0f, 0.0f, 0.0f});

  // Scale, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns about z to (0,2,0)
  // and moves to (10,2,0).
  ExpectNear(child->position(), {10.0f, 2.0f, 0.0f});
  ExpectNear(child->right(), {0.0f, 1.0f, 0.0f});
  ExpectNear(child->lossyScale(), {2.0f, 2.0f, 2.0f});
  ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3.0f, -4.0f, 5.0f})), {3.0f, -4.0f, 5.0f});
  ExpectNear(parent->InverseTransformDirection(parent->TransformDirection({0.0f, 0.0f, 1.0f})), {0.0f, 0.0f, 1.0f});

  child->SetPosition({0.0f, 0.0f, 0.0f});
  ExpectNear(child->position(), {0.0f, 0.0f, 0.0f});
  // The setter runs the same chain backwards: the origin less (10,0,0) is (-10,0,0), turned back
  // by 90 degrees it is (0,10,0), and divided by the scale 2 it is (0,5,0).
  ExpectNear(child->localPosition(), {0.0f, 5.0f, 0.0f});
}

TEST_F(TransformTree, ReparentKeepsTheWorldPoseUnlessAskedNot) {
  Transform* a = GameObject::Create("A")->transform();
  Transform* b = GameObject::Create("B")->transform();
  b->SetPosition({5.0f, 5.0f, 0.0f});
  b->SetLocalScale({0.5f, 0.5f, 0.5f});
  a->SetPosition({1.0f, 2.0f, 3.0f});

  // Keeping the world pose means rewriting the local one: the position becomes (1-5, 2-5, 3) / 0.5
  // = (-8,-6,6) and the scale 1 / 0.5 = 2.
  a->SetParent(b);
  ExpectNear(a->position(), {1.0f, 2.0f, 3.0f});
  ExpectNear(a->lossyScale(), {1.0f, 1.0f, 1.0f});
  // With false the local values are kept instead and the world pose may jump. For a root the two
  // poses are the same, which is what the next check relies on.
  a->SetParent(nullptr, false);
  ExpectNear(a->position(), a->localPosition());
  EXPECT_EQ(Engine::Scenes::GetActiveScene().rootCount(), 2);

  a->SetParent(b);
  // The parent of b would be its own child, which would close a cycle. The call throws before it
  // changes anything, so b is still a root.
  EXPECT_THROW(b->SetParent(a), System::ArgumentException);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_TRUE(a->IsChildOf(b));
}

TEST_F(TransformTree, PathsSiblingsAndDetach) {
  Transform* root = GameObject::Create("Root")->transform();
  Transform* a = GameObject::Create("a", root)->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  Transform* c = GameObject::Create("c", root)->transform();
  EXPECT_EQ(root->Find("a/b"), b);
  // A path that breaks off at any step gives null, not an exception.
  EXPECT_EQ(root->Find("a/x"), nullptr);
  EXPECT_EQ(b->root(), root);
  EXPECT_EQ(c->GetSiblingIndex(), 1);
  c->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), c);
  // Root has two children, so 0 and 1 are the valid indices and 2 is the first one past the end.
  EXPECT_THROW(root->GetChild(2), System::ArgumentOutOfRangeException);
  root->DetachChildren();
  EXPECT_EQ(root->childCount(), 0);
  EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(TransformTree, ChangesReachDescendantsVersions) {
  Transform* parent = GameObject::Create("P")->transform();
  Transform* child = GameObject::Create("C", parent)->transform();
  auto before = child->version();
  // The flag is cleared after the child is set up, so a true value below can come only from the
  // move of the parent.
  child->SetHasChanged(false);
  parent->Translate({1.0f, 0.0f, 0.0f});
  // The child's own local pose was not touched. Its version has to grow anyway, because its world
  // pose depends on the parent.
  EXPECT_GT(child->version(), before);
  EXPECT_TRUE(child->hasChanged());
}

TEST_F(TransformTree, RotateAndLookAt) {
  Transform* t = GameObject::Create("T")->transform();
  t->Rotate({0.0f, 90.0f, 0.0f});
  ExpectNear(t->forward(), {1.0f, 0.0f, 0.0f});
  // The argument is a point to face, not a direction. The two agree here only because t is still
  // at the origin.
  t->LookAt(Vector3{0.0f, 0.0f, -10.0f});
  ExpectNear(t->forward(), {0.0f, 0.0f, -1.0f});
  t->Translate({0.0f, 0.0f, 2.0f});  // along its own forward
  ExpectNear(t->position(), {0.0f, 0.0f, -2.0f});
}

// Stands in for a UI transform that replaces the plain one.
class WideTransform : public Transform {};

// The replacement has to take over the pose, the slot under the parent and the children of the old
// transform, or the tree would break around it.
TEST_F(TransformTree, AddingATransformSubclassReplacesTheTransformInPlace) {
  Transform* parent = GameObject::Create("P")->transform();
  GameObject* object = GameObject::Create("O", parent);
  Transform* child = GameObject::Create("C", object->transform())->transform();
  object->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
  // From here the earlier transform is no longer the object's own, so the test asks the object for
  // it each time and holds no pointer to the old one.
  auto* wide = object->AddComponent<WideTransform>();
  EXPECT_EQ(object->transform(), wide);
  EXPECT_EQ(object->GetComponent<Transform>(), wide);
  EXPECT_EQ(wide->parent(), parent);
  EXPECT_EQ(parent->GetChild(0), wide);
  EXPECT_EQ(child->parent(), wide);
  ExpectNear(wide->localPosition(), {1.0f, 2.0f, 3.0f});
  // One component means the subclass took the place of the plain transform and was not added
  // beside it.
  EXPECT_EQ(object->AllComponents().size(), 1u);
}

}  // namespace
}  // namespace EngineTest
