// The components, hierarchy and UI layout section of Zelvane::C on a headless scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/helpers/c.h"
#include "platform/device/screen.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/layer_mask.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/rect_transform.h"

using Zelvane::C;
using Engine::GameObject;
using Engine::Rect;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;

namespace HierarchyFixture {

// An interface implemented by components, as the finders see it.
class ITagged {
public:
  virtual ~ITagged() = default;
  // Being polymorphic is what lets a dynamic_cast cross from a component pointer to this unrelated
  // base, as the interface finder test does.
  virtual int Tag() const = 0;
};

// The tag tells instances apart when a finder's results are compared as plain numbers.
class Tagged : public Engine::MonoBehaviour, public ITagged {
public:
  explicit Tagged(int tag = 0) : tag_(tag) {}
  int Tag() const override { return tag_; }

private:
  int tag_;
};

// Does not implement ITagged, so the interface finders must pass over it; another test uses it as
// a type that no object in the scene carries.
class Plain : public Engine::MonoBehaviour {};

}  // namespace HierarchyFixture

namespace {

using HierarchyFixture::ITagged;
using HierarchyFixture::Tagged;

// Compares each axis with an absolute tolerance, because world positions, scales and Euler angles
// come out of float arithmetic and may miss the exact value by a rounding step.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// GoogleTest builds a new fixture for each test, so changes to this tree do not carry over through
// these members. The Transform pointers are plain references into the scene and own nothing.
class CHierarchy : public ::testing::Test {
protected:
  // root
  //   a (layer 5)
  //     a1 (layer 5)
  //   b
  //     target
  //       target (layer 5)
  void SetUp() override {
    // Parents are created before their children because Create takes the parent. Creating a before
    // b also fixes the sibling order that the traversal tests spell out.
    root = GameObject::Create("root")->transform();
    a = GameObject::Create("a", root)->transform();
    a1 = GameObject::Create("a1", a)->transform();
    b = GameObject::Create("b", root)->transform();
    // Two nested objects share one name, so a search by name has to choose. The tests tell the two
    // apart by pointer, as their names cannot.
    shallow = GameObject::Create("target", b)->transform();
    deep = GameObject::Create("target", shallow)->transform();
    // b and shallow stay off layer 5, which puts a non-matching parent above the matching deep
    // object.
    for (Transform* t : {a, a1, deep}) t->gameObject()->SetLayer(5);
  }
  // Keeps the order and the duplicates of the list, so a whole traversal can be compared in one
  // expectation.
  static std::vector<std::string> Names(const std::vector<Transform*>& list) {
    std::vector<std::string> names;
    for (Transform* t : list) names.push_back(t->gameObject()->name());
    return names;
  }
  // As a member it is constructed before SetUp runs, so the driver exists when the first
  // GameObject is created.
  Engine::HeadlessDriver driver;
  Transform* root = nullptr;
  Transform* a = nullptr;
  Transform* a1 = nullptr;
  Transform* b = nullptr;
  Transform* shallow = nullptr;
  Transform* deep = nullptr;
};

TEST(CChange, ReplacesOnlyTheGivenComponents) {
  EXPECT_EQ(C::Change(Vector3{1, 2, 3}), (Vector3{1, 2, 3}));
  // std::nullopt keeps a component and a value replaces it, so only z changes here.
  EXPECT_EQ(C::Change(Vector3{1, 2, 3}, std::nullopt, std::nullopt, 9.0f), (Vector3{1, 2, 9}));
  // Zero counts as a given value: y becomes 0 and is not mistaken for "leave alone".
  EXPECT_EQ(C::Change(Vector2{1, 2}, std::nullopt, 0.0f), (Vector2{1, 0}));
  EXPECT_EQ(C::Change(Engine::Vector4{1, 2, 3, 4}, 7.0f, std::nullopt, std::nullopt, 8.0f), (Engine::Vector4{7, 2, 3, 8}));
}

TEST_F(CHierarchy, TransformSettersChainAndKeepOtherComponents) {
  // A scale of 2 on the parent makes a's local and world values differ, so a setter working in the
  // wrong space would show.
  root->SetLocalScale({2, 2, 2});
  a->SetLocalPosition({1, 2, 3});
  EXPECT_EQ(C::SetLocalPosition(a, std::nullopt, 5.0f), a);
  ExpectNear(a->localPosition(), {1, 5, 3});
  // Local (1, 5, 3) under a scale of 2 is world (2, 10, 6). Replacing only the world x gives (10,
  // 10, 6).
  C::SetPosition(a, 10.0f);
  ExpectNear(a->position(), {10, 10, 6});
  C::SetLocalScale(a, std::nullopt, std::nullopt, 4.0f);
  ExpectNear(a->localScale(), {1, 1, 4});
  // Local scale (1, 1, 4) is (2, 2, 8) in the world. Setting world x to 1 leaves y and z at 2 and
  // 8, which means a local x of 0.5.
  C::SetLossyScale(a, 1.0f, std::nullopt, std::nullopt);
  ExpectNear(a->lossyScale(), {1, 2, 8});
  C::SetLocalEulerAngles(a, std::nullopt, std::nullopt, 90.0f);
  ExpectNear(a->localEulerAngles(), {0, 0, 90});

  // Reset works on local values: the expectations below hold although root still has a scale of 2.
  EXPECT_EQ(C::Reset(a), a);
  ExpectNear(a->localScale(), {1, 1, 1});
  ExpectNear(a->localPosition(), {0, 0, 0});
  ExpectNear(a->localEulerAngles(), {0, 0, 0});
  // The transform setters reject null, unlike SetPivot and Copy for layouts, which ignore a
  // missing target.
  EXPECT_THROW(C::SetPosition(nullptr, 1.0f), System::ArgumentNullException);
}

TEST_F(CHierarchy, DeepChildSearches) {
  // The breadth-first search tests the starting transform too, while the depth-first one looks at
  // descendants only, so the same query gives root here and null on the next line.
  EXPECT_EQ(C::FindDeepChildBreadthFirst(root, "root"), root);
  EXPECT_EQ(C::FindDeepChildDepthFirst(root, "root"), nullptr);
  EXPECT_EQ(C::FindDeepChildBreadthFirst(root, "target"), shallow);
  // deep lies below shallow, so a depth-first search that tested children before their parent
  // would return deep instead.
  EXPECT_EQ(C::FindDeepChildDepthFirst(root, "target"), shallow);
  EXPECT_EQ(C::FindDeepChildDepthFirst(root, "a1"), a1);
  EXPECT_EQ(C::FindDeepChildBreadthFirst(root, "none"), nullptr);
}

TEST_F(CHierarchy, TraversalOrdersAndDepthLimits) {
  std::vector<Transform*> visited;
  auto record = [&](Transform* t) { visited.push_back(t); };
  struct Case { int depth; std::vector<std::string> pre; std::vector<std::string> post; };
  // The depth counts levels below the start: 0 visits root alone, 1 adds its children, and -1 sets
  // no limit. The post lists are not the pre lists reversed: children come before their parent,
  // but a's branch still comes before b's.
  for (const Case& c : {Case{0, {"root"}, {"root"}},
                        Case{1, {"root", "a", "b"}, {"a", "b", "root"}},
                        Case{-1, {"root", "a", "a1", "b", "target", "target"},
                             {"a1", "a", "target", "target", "b", "root"}}}) {
    // The recorder appends to one shared list, so it has to be emptied before each walk.
    visited.clear();
    C::TraverseHierarchy(root, record, c.depth);
    EXPECT_EQ(Names(visited), c.pre) << c.depth;
    visited.clear();
    C::InverseTraverseHierarchy(root, record, c.depth);
    EXPECT_EQ(Names(visited), c.post) << c.depth;
  }
  auto isTarget = [](Transform* t) { return t->gameObject()->name() == "target"; };
  // The search tests a parent before its children, so shallow wins over deep.
  EXPECT_EQ(C::SearchHierarchy(root, isTarget), shallow);
  // shallow is two levels below root (root, b, target), so a limit of 1 stops just above it.
  EXPECT_EQ(C::SearchHierarchy(root, isTarget, 1), nullptr);
}

TEST_F(CHierarchy, LayersInChildrenListDescendantsBeforeParentsAndNeverSelf) {
  // root now matches the layer as well, which shows that the result leaves out the object the
  // search starts from.
  root->gameObject()->SetLayer(5);
  // The one "target" listed is deep; shallow is not on layer 5 and is skipped without hiding its
  // child.
  EXPECT_EQ(Names(C::GetObjectsOfLayerInChilds(root->gameObject(), 5)), (std::vector<std::string>{"a1", "a", "target"}));
  // The name must be assigned before the calls below, which find the layer by name.
  Engine::LayerMask::SetLayerName(9, "Hazards");
  // Moves b, shallow and deep to layer 9, b itself included. Searching from root then lists all
  // three, deepest first.
  C::ChangeLayersRecursively(b, "Hazards");
  EXPECT_EQ(Names(C::GetObjectsOfLayerInChilds(root, "Hazards")), (std::vector<std::string>{"target", "target", "b"}));
  // An unknown layer name throws before b is touched, so its layer is still 9 afterwards.
  EXPECT_THROW(C::ChangeLayersRecursively(b, "NoSuchLayer"), System::ArgumentException);
  EXPECT_EQ(b->gameObject()->layer(), 9);
}

TEST_F(CHierarchy, RemoveAllChildrenDefersWhilePlaying) {
  // During play the children count as dead at once but stay attached: a is no longer alive while
  // root still reports two children. The step below completes the removal.
  C::RemoveAllChildren(root);
  EXPECT_EQ(root->childCount(), 2);  // still there until the frame ends
  EXPECT_FALSE(Engine::Object::IsAlive(a));
  driver.Step(1, 1.0 / 60);
  EXPECT_EQ(root->childCount(), 0);
}

TEST_F(CHierarchy, ComponentsButtonsAndDestroy) {
  GameObject* go = root->gameObject();
  Engine::UI::Button* button = C::AddBlankButtonComponent(go);
  EXPECT_EQ(button->transition(), Engine::UI::Transition::None);
  EXPECT_EQ(C::GetComponentSafely<Engine::UI::Button>(go), button);
  // a has no EventTrigger yet, so this call has to add one, whereas the Button call above returned
  // the existing component. The TryGetComponent check below rules out that both pointers are
  // merely null.
  auto* trigger = C::GetComponentSafely<Engine::UI::EventTrigger>(a);
  EXPECT_EQ(a->gameObject()->GetComponent<Engine::UI::EventTrigger>(), trigger);
  Engine::UI::EventTrigger* found = nullptr;
  EXPECT_TRUE(C::TryGetComponent(a->gameObject(), found));
  // Destroy returns null, so a caller can destroy an object and clear its variable in one
  // assignment.
  EXPECT_EQ(C::Destroy(button), nullptr);
  EXPECT_FALSE(Engine::Object::IsAlive(button));
  EXPECT_EQ(C::Destroy(button), nullptr);  // a second destroy is harmless
  // root has a plain Transform, for which the lookup gives null and does not throw.
  EXPECT_EQ(C::rectTransform(go), nullptr);
}

TEST_F(CHierarchy, EventTriggerListenersShareOneEntryPerType) {
  auto* trigger = a->gameObject()->AddComponent<Engine::UI::EventTrigger>();
  int calls = 0;
  // The callbacks are kept in named variables because RemoveListener must be given the same
  // callback that was added.
  const C::TriggerCallback first([&](Engine::UI::BaseEventData&) { calls += 1; });
  // Steps of 1 and 10 let the total show who ran: 11 means both, and a further 10 means only this
  // one.
  const C::TriggerCallback second([&](Engine::UI::BaseEventData&) { calls += 10; });
  C::AddListener(trigger, Engine::UI::EventTriggerType::PointerDown, first);
  C::AddListener(trigger, Engine::UI::EventTriggerType::PointerDown, second);
  // Adding a second listener for an event type extends the existing entry and creates no new one.
  ASSERT_EQ(trigger->triggers().size(), 1u);
  Engine::UI::PointerEventData data;
  trigger->OnPointerDown(data);
  EXPECT_EQ(calls, 11);
  // Removing first must leave second in the shared entry: the next press adds 10 to 11, giving 21.
  C::RemoveListener(trigger, Engine::UI::EventTriggerType::PointerDown, first);
  C::RemoveListener(trigger, Engine::UI::EventTriggerType::Drag, second);  // no such entry: nothing
  trigger->OnPointerDown(data);
  EXPECT_EQ(calls, 21);
}

TEST_F(CHierarchy, RectLayoutHelpers) {
  // The 400 by 200 parent supplies the size that the stretching and anchor arithmetic below
  // depends on.
  auto* canvas = GameObject::Create("canvas")->AddComponent<RectTransform>();
  canvas->SetSizeDelta({400, 200});
  auto* panel = GameObject::Create("panel", canvas)->AddComponent<RectTransform>();
  panel->SetSizeDelta({100, 50});
  ASSERT_EQ(C::rectTransform(panel), panel);

  // Read before the pivot changes, because SetPivot also moves the position to keep the rectangle
  // where it is.
  const Vector3 before = panel->localPosition();
  // Going from the centred pivot to the lower left corner moves the pivot by half the size, (-0.5
  // * 100, -0.5 * 50) = (-50, -25), and the local position follows it.
  C::SetPivot(panel, {0, 0});
  ExpectNear(panel->localPosition(), before + Vector3{-50, -25, 0});
  EXPECT_EQ(panel->pivot(), (Vector2{0, 0}));
  C::SetPivot(nullptr, {1, 1});  // a missing target does nothing

  C::SetAnchoredPosition(panel, 7.0f);
  // The x is read back so the next call can be shown to change y alone.
  const Vector2 anchored = panel->anchoredPosition();
  C::SetAnchoredPosition(panel, std::nullopt, 3.0f);
  EXPECT_EQ(panel->anchoredPosition(), (Vector2{anchored.x, 3.0f}));

  C::TopPivot(panel);
  EXPECT_EQ(panel->pivot(), (Vector2{0.5f, 0.0f}));
  C::BottomPivot(panel);
  EXPECT_EQ(panel->pivot(), (Vector2{0.5f, 1.0f}));

  C::FullScreen(panel);
  EXPECT_EQ(panel->anchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(panel->anchorMax(), (Vector2{1, 1}));
  // A width equal to the parent's shows that the old 100 by 50 size no longer adds to the
  // stretched anchors.
  EXPECT_NEAR(panel->rect().width, 400.0f, 1e-4f);
  // The four helpers take inward distances as positive numbers. Left and bottom are stored as they
  // are in offsetMin, while right and top are negated in offsetMax, so 20 and 5 become (-20, -5).
  C::SetLeft(panel, 10);
  C::SetRight(panel, 20);
  C::SetTop(panel, 5);
  C::SetBottom(panel, 15);
  EXPECT_EQ(panel->offsetMin(), (Vector2{10, 15}));
  EXPECT_EQ(panel->offsetMax(), (Vector2{-20, -5}));
  // Moves the anchors onto the panel's edges and clears the offsets without changing its size.
  // Left becomes 10 / 400 = 0.025, top becomes 1 - 5 / 200 = 0.975, and the width stays 400 - 10 -
  // 20 = 370.
  C::SelfFilling(panel);
  EXPECT_NEAR(panel->anchorMin().x, 10.0f / 400.0f, 1e-6f);
  EXPECT_NEAR(panel->anchorMax().y, 1.0f - 5.0f / 200.0f, 1e-6f);
  EXPECT_EQ(panel->offsetMin(), (Vector2{0, 0}));
  EXPECT_NEAR(panel->rect().width, 370.0f, 1e-3f);

  // World corners and the rectangles built from them.
  C::Center(panel, true);
  panel->SetSizeDelta({100, 50});
  // The centred panel moves with its parent, so its world corners lie at 500 ± 50 and 300 ± 25.
  canvas->SetPosition({500, 300, 0});
  EXPECT_NEAR(C::MinCornerX(panel), 450.0f, 1e-3f);
  EXPECT_NEAR(C::MaxCornerY(panel), 325.0f, 1e-3f);
  const Rect world = C::GetWorldRect(panel);
  EXPECT_NEAR(world.x, 450.0f, 1e-3f);
  EXPECT_NEAR(world.height, 50.0f, 1e-3f);
  const Rect screen = C::ToScreenRect(panel);
  EXPECT_NEAR(screen.x, 450.0f, 1e-3f);
  // By default the screen rectangle is measured from the top, so its y is the screen height minus
  // the upper edge at 325.
  EXPECT_NEAR(screen.y, static_cast<float>(Engine::Screen::height()) - 325.0f, 1e-3f);
  EXPECT_NEAR(screen.height, 50.0f, 1e-3f);
  EXPECT_TRUE(C::Overlaps(panel, canvas));
}

// Sorted, so the tests do not depend on the order in which a finder visits objects. Duplicates are
// kept, so an object reported twice would still show.
std::vector<int> TagsOf(const std::vector<ITagged*>& found) {
  std::vector<int> tags;
  for (const ITagged* item : found) tags.push_back(item->Tag());
  std::sort(tags.begin(), tags.end());
  return tags;
}

TEST_F(CHierarchy, InterfaceFindersSeeActiveObjectsOnly) {
  a->gameObject()->AddComponent<Tagged>(1);
  a->gameObject()->AddComponent<Tagged>(2);  // a second one on the same object
  a1->gameObject()->AddComponent<HierarchyFixture::Plain>();
  shallow->gameObject()->AddComponent<Tagged>(3);
  deep->gameObject()->AddComponent<Tagged>(4);
  b->gameObject()->AddComponent<Tagged>(5)->SetEnabled(false);  // a disabled component is not active
  // Only deep becomes inactive; shallow, its parent, must still be found.
  deep->gameObject()->SetActive(false);

  // Per object, only its first implementation; inactive objects are skipped.
  EXPECT_EQ(TagsOf(C::FindObjectsOfInterface<ITagged>()), (std::vector<int>{1, 3, 5}));

  std::vector<ITagged*> seen;
  // This finder works per component: it reports both components on a, and leaves out the disabled
  // one on b. The finder above works per object, so it drops tag 2 but keeps tag 5.
  for (const auto& pair : C::FindObjectsOfInterfaceAsComponents<ITagged>()) {
    // Both pointers must name the same component, even though the two bases of Tagged sit at
    // different addresses.
    EXPECT_EQ(dynamic_cast<ITagged*>(pair.component), pair.interface);
    seen.push_back(pair.interface);
  }
  EXPECT_EQ(TagsOf(seen), (std::vector<int>{1, 2, 3}));
}

TEST_F(CHierarchy, SceneObjectsOfTypeIncludeInactiveAndReadTheSceneAtEachStart) {
  shallow->gameObject()->AddComponent<Tagged>(1);
  deep->gameObject()->AddComponent<Tagged>(2);
  deep->gameObject()->SetActive(false);
  // A second root shows that the walk covers the whole scene and not one tree.
  GameObject* other = GameObject::Create("other root");

  auto sequence = C::GetSceneObjectsOfType<Tagged>();
  std::vector<int> tags;
  for (Tagged* found : sequence) tags.push_back(found->Tag());
  // The tags are not sorted here, so the order, parent before child, is part of the expectation.
  // Tag 2 sits on an inactive object and is still listed.
  EXPECT_EQ(tags, (std::vector<int>{1, 2}));

  // Nothing is gathered when the sequence is made: a component added later is seen by the next iteration.
  other->AddComponent<Tagged>(3);
  tags.clear();
  for (Tagged* found : sequence) tags.push_back(found->Tag());
  EXPECT_EQ(tags, (std::vector<int>{1, 2, 3}));
  // With no match the sequence is empty from the start, so a loop over it runs zero times.
  const auto none = C::GetSceneObjectsOfType<HierarchyFixture::Plain>();
  EXPECT_TRUE(none.begin() == none.end());
}

TEST_F(CHierarchy, CopyTakesEveryLayoutProperty) {
  auto* parent = GameObject::Create("parent")->AddComponent<RectTransform>();
  // Both rectangles share a parent, so equal layout values must also give equal world positions.
  auto* from = GameObject::Create("from", parent)->AddComponent<RectTransform>();
  auto* target = GameObject::Create("target", parent)->AddComponent<RectTransform>();
  // The values differ from a new rectangle's defaults, so a property that Copy missed would fail
  // its check.
  from->SetLocalScale({2, 3, 1});
  from->SetAnchorMin({0.1f, 0.2f});
  from->SetAnchorMax({0.7f, 0.9f});
  from->SetPivot({0.25f, 0.75f});
  from->SetSizeDelta({30, 40});
  from->SetAnchoredPosition3D({5, 6, 7});

  // The destination comes first and the source second.
  C::Copy(target, from);
  EXPECT_EQ(target->localScale(), from->localScale());
  EXPECT_EQ(target->anchorMin(), from->anchorMin());
  EXPECT_EQ(target->anchorMax(), from->anchorMax());
  EXPECT_EQ(target->pivot(), from->pivot());
  EXPECT_EQ(target->sizeDelta(), from->sizeDelta());
  ExpectNear(target->anchoredPosition3D(), from->anchoredPosition3D());
  ExpectNear(target->position(), from->position());  // same layout, same place
  C::Copy(nullptr, from);                            // a missing target does nothing
}

TEST_F(CHierarchy, WorldRectScalesSizeDeltaAroundThePosition) {
  auto* parent = GameObject::Create("parent")->AddComponent<RectTransform>();
  // Unequal scales on the two axes would expose swapped or unscaled sizes: 100 * 2 = 200 wide and
  // 40 * 0.5 = 20 high.
  parent->SetLocalScale({2, 0.5f, 1});
  auto* panel = GameObject::Create("panel", parent)->AddComponent<RectTransform>();
  panel->SetSizeDelta({100, 40});
  parent->SetPosition({300, 200, 0});
  // The parent's scale applies to the offset as well: 300 + 10 * 2 = 320 and 200 + 20 * 0.5 = 210.
  panel->SetLocalPosition({10, 20, 0});  // world (320, 210)

  const Rect world = C::WorldRect(panel);
  EXPECT_NEAR(world.width, 200.0f, 1e-3f);
  EXPECT_NEAR(world.height, 20.0f, 1e-3f);
  EXPECT_NEAR(world.center().x, 320.0f, 1e-3f);
  EXPECT_NEAR(world.center().y, 210.0f, 1e-3f);

  // Side by side they overlap only when their scaled rectangles do.
  auto* neighbour = GameObject::Create("neighbour", parent)->AddComponent<RectTransform>();
  neighbour->SetSizeDelta({100, 40});
  // The centres are 99 local units apart and each panel is 100 wide, so they overlap by one unit.
  // At 101 a gap of one unit opens.
  neighbour->SetLocalPosition({10 + 99, 20, 0});
  EXPECT_TRUE(C::Overlaps(panel, neighbour));
  neighbour->SetLocalPosition({10 + 101, 20, 0});
  EXPECT_FALSE(C::Overlaps(panel, neighbour));
}

TEST_F(CHierarchy, ToScreenRectFormsAndTheCanvasOwnCamera) {
  auto* canvasObject = GameObject::Create("canvas");
  auto* canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
  auto* panel = GameObject::Create("panel", canvasObject->transform())->AddComponent<RectTransform>();
  panel->SetSizeDelta({100, 50});
  panel->transform()->SetPosition({400, 300, 0});  // world corners (350, 275) to (450, 325)
  const float height = static_cast<float>(Engine::Screen::height());

  // A main camera far from the canvas's own, so using the wrong one shows.
  auto* mainCamera = GameObject::Create("main camera")->AddComponent<Engine::Camera>();
  // The tag is what marks this camera as the main one.
  mainCamera->gameObject()->SetTag("MainCamera");
  mainCamera->SetOrthographic(true);
  mainCamera->SetOrthographicSize(1000);
  mainCamera->transform()->SetPosition({-5000, 0, -10});
  auto* own = GameObject::Create("canvas camera")->AddComponent<Engine::Camera>();
  own->SetOrthographic(true);
  own->SetOrthographicSize(400);
  own->transform()->SetPosition({350, 250, -10});
  canvas->SetWorldCamera(own);

  // Computes the expected point without going through ToScreenRect. A null camera stands for the
  // direct mapping of world x and y to the screen.
  const auto through = [](const Engine::Camera* camera, Vector3 p) {
    if (camera == nullptr) return Vector2{p.x, p.y};
    const Vector3 s = camera->WorldToScreenPoint(p);
    return Vector2{s.x, s.y};
  };
  struct Case {
    const char* name;
    Engine::UI::RenderMode mode;
    bool startAtBottom;
    // Null in the overlay cases although the canvas has a camera, since that mode must ignore it.
    const Engine::Camera* expectedCamera;
  };
  const Case cases[] = {
      {"overlay, top-left origin", Engine::UI::RenderMode::ScreenSpaceOverlay, false, nullptr},
      {"overlay, bottom-left origin", Engine::UI::RenderMode::ScreenSpaceOverlay, true, nullptr},
      {"camera space", Engine::UI::RenderMode::ScreenSpaceCamera, false, own},
      {"camera space from the bottom", Engine::UI::RenderMode::ScreenSpaceCamera, true, own},
      {"world space", Engine::UI::RenderMode::WorldSpace, false, own},
  };
  const Vector3 bottomLeft{350, 275, 0}, topLeft{350, 325, 0}, topRight{450, 325, 0}, bottomRight{450, 275, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas->SetRenderMode(c.mode);
    // The two opposite corners are picked so that the second has the larger coordinates in the
    // chosen origin. From the top, the y values are flipped below: height - 325 and height - 275,
    // again 50 apart.
    Vector2 first = through(c.expectedCamera, c.startAtBottom ? bottomLeft : topLeft);
    Vector2 second = through(c.expectedCamera, c.startAtBottom ? topRight : bottomRight);
    if (!c.startAtBottom) {
      first.y = height - first.y;
      second.y = height - second.y;
    }
    const Rect screen = C::ToScreenRect(panel, c.startAtBottom, canvas);
    EXPECT_NEAR(screen.x, first.x, 1e-2f);
    EXPECT_NEAR(screen.y, first.y, 1e-2f);
    EXPECT_NEAR(screen.width, second.x - first.x, 1e-2f);
    EXPECT_NEAR(screen.height, second.y - first.y, 1e-2f);
    // Rules out a match between two empty rectangles.
    EXPECT_GT(screen.width, 0.0f);
  }

  // Without a canvas, and with a camera-space canvas that has no camera, x and y map straight to the screen.
  canvas->SetWorldCamera(nullptr);
  // The casts give both list elements one type, without which the loop's initializer list could
  // not be deduced.
  for (const Engine::UI::Canvas* given : {static_cast<const Engine::UI::Canvas*>(nullptr),
                                          static_cast<const Engine::UI::Canvas*>(canvas)}) {
    const Rect screen = C::ToScreenRect(panel, true, given);
    EXPECT_EQ(screen, Rect(350, 275, 100, 50));
  }

  // Local corners: the rectangle around the panel's own pivot.
  const Rect local = C::ToScreenRect(panel, true, nullptr, true);
  // The world position (400, 300) plays no part: a 100 by 50 panel with a centred pivot starts at
  // (-50, -25).
  EXPECT_EQ(local, Rect(-50, -25, 100, 50));
}

TEST(CSprites, TextureRectAndObjectSize) {
  Engine::HeadlessDriver driver;
  Engine::Texture2D* texture = Engine::Texture2D::Create(200, 100);
  // The sprite covers a 100 by 50 pixel region of the 200 by 100 texture, with 25 pixels to a
  // unit.
  Engine::Sprite* sprite = Engine::Sprite::Create(texture, Rect(50, 25, 100, 50), {0.5f, 0.5f}, 25.0f);
  // The region as fractions of the texture: 50 / 200, 25 / 100, 100 / 200 and 50 / 100.
  EXPECT_EQ(C::LocalTextureRect(sprite), Rect(0.25f, 0.25f, 0.5f, 0.5f));
  // Region size divided by pixels per unit: 100 / 25 = 4 and 50 / 25 = 2.
  EXPECT_EQ(C::ObjectSize(sprite), (Vector2{4.0f, 2.0f}));
  EXPECT_THROW(C::LocalTextureRect(nullptr), System::ArgumentNullException);
  EXPECT_THROW(C::ObjectSize(nullptr), System::ArgumentNullException);
}

TEST(CScreenRects, IntersectEncompass) {
  const Rect r(0, 0, 10, 10);
  EXPECT_TRUE(C::Intersects(r, Rect(10, 0, 5, 5)));  // shared edge
  EXPECT_FALSE(C::Intersects(r, Rect(10.5f, 0, 5, 5)));
  // Containment is strict, so a rectangle does not encompass itself, whereas Intersects accepts a
  // mere shared edge.
  EXPECT_FALSE(C::Encompasses(r, r));
  EXPECT_TRUE(C::Encompasses(r, Rect(1, 1, 2, 2)));
  // The x ranges 0..10 and -5..5 share 0..5, and the y ranges 0..10 and 5..15 share 5..10.
  EXPECT_EQ(C::GetIntersection(r, Rect(-5, 5, 10, 10)), Rect(0, 5, 5, 5));
  // The point stretches x to -2..10 and y to 0..12, so both sides become 12.
  EXPECT_EQ(C::Encompass(r, Vector2{-2, 12}), Rect(-2, 0, 12, 12));
  // With no rectangle to grow, the point itself becomes one of zero size.
  EXPECT_EQ(C::Encompass(std::optional<Rect>{}, Vector2{3, 4}), Rect(3, 4, 0, 0));
  EXPECT_EQ(C::Encompass(r, Rect(5, -5, 10, 1)), Rect(0, -5, 15, 15));
  // Two missing rectangles give none; if one is present, it is returned unchanged.
  EXPECT_FALSE(C::Encompass(std::optional<Rect>{}, std::optional<Rect>{}).has_value());
  EXPECT_EQ(C::Encompass(std::optional<Rect>{}, std::optional<Rect>{r}), r);
}

TEST(CScenes, BuildListNames) {
  Engine::HeadlessDriver driver;
  const std::vector<std::string> names = C::GetScenesInBuild();
  // Fatal on purpose: names.front() below is undefined on an empty list.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find('.'), std::string::npos);
    EXPECT_TRUE(C::SceneContains(name));
  }
  // Lookup takes the bare name only, so the same scene with a folder in front is not found.
  EXPECT_FALSE(C::SceneContains("Scenes/" + names.front()));
  EXPECT_FALSE(C::GetLoadedScenes().empty());
}

}  // namespace
