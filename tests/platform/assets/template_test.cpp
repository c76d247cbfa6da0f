// Loading and instantiating templates: field kinds, reference remapping, shared assets, nested templates with
// overrides, and copies of live objects through the same field tables.
#include "asset_fixture.h"
#include "platform/assets/template_instantiate.h"

namespace AssetTests {
namespace {

using Engine::GameObject;
using Engine::Transform;

class TemplateTest : public AssetTest {};

TEST_F(TemplateTest, LoadIsTypedToTheRootComponentAndCached) {
  auto level = Engine::Resources::Load<Probe>("Levels/Level 1");
  ASSERT_TRUE(level);
  // Both handles give the same object: the type asked for decides whether the load succeeds, not
  // what is cached. That is why the type can be varied without loading the template twice.
  EXPECT_EQ(level.Get(), Engine::Resources::Load<GameObject>("Levels/Level 1").Get());
  EXPECT_FALSE(Engine::Resources::Load<Probe>("Levels/Level 99"));
  EXPECT_FALSE(Engine::Resources::Load<Engine::Behaviour>("Hazards/Missing"));
  // A path that climbs out of the Resources folder gives an empty result, like a missing name.
  EXPECT_FALSE(Engine::Resources::Load<Probe>("../Scenes/Game"));
}

// speedAtAwake begins at -1 and speed at 1, so 4.5 in both shows that the file's value was in
// place before Awake ran. In the same way a child count of 2 shows that the children had been
// attached.
TEST_F(TemplateTest, InstantiateSetsEveryFieldKindBeforeAwake) {
  Probe* probe = Engine::Instantiate(Engine::Resources::Load<Probe>("Levels/Level 1"));
  ASSERT_NE(probe, nullptr);
  GameObject* root = probe->gameObject();
  EXPECT_EQ(root->name(), "Level 1");  // the file's name, no decoration
  EXPECT_EQ(root->layer(), 5);
  EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 2.0f);
  EXPECT_FLOAT_EQ(probe->speed, 4.5f);
  EXPECT_FLOAT_EQ(probe->speedAtAwake, 4.5f);
  EXPECT_EQ(probe->childCountAtAwake, 2);
  EXPECT_EQ(probe->count, 3);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->label, "level");
  EXPECT_FLOAT_EQ(probe->offset.z, 3.0f);
  EXPECT_NEAR(probe->turn.eulerAngles().z, 90.0f, 1e-3);
  EXPECT_FLOAT_EQ(probe->tint.r, 1.0f);
  EXPECT_FLOAT_EQ(probe->tint.a, 1.0f);
  EXPECT_EQ(probe->mode, Mode::Fast);
  EXPECT_EQ(probe->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(probe->limits.min, -1.0f);  // absent member keeps its declared default
  EXPECT_FLOAT_EQ(probe->limits.max, 9.0f);
}

// References into the template have to lead to the matching object in the copy, whereas spawn and
// tuning point to assets and must equal what a separate load returns. Two copies are made because
// one alone couldn't show that they don't share targets.
TEST_F(TemplateTest, ReferencesLandOnTheCopyAndAssetsStayShared) {
  auto level = Engine::Resources::Load<Probe>("Levels/Level 1");
  Probe* first = Engine::Instantiate(level);
  Probe* second = Engine::Instantiate(level, Engine::Vector3(5, 0, 0), Engine::Quaternion::identity());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  for (Probe* copy : {first, second}) {
    Transform* tray = copy->transform()->Find("Hand/Tray");
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(copy->target.Get(), tray->gameObject());
    EXPECT_EQ(copy->rootTransform.Get(), copy->transform());
    ASSERT_EQ(copy->path.size(), 2u);
    EXPECT_EQ(copy->path[1].Get(), tray);
    // The buddy lives inside a nested template, so the reference crosses a file boundary and still
    // has to land in this copy.
    EXPECT_EQ(copy->buddy.Get(), copy->transform()->Find("Hero/Saw")->gameObject()->GetComponent<Probe>());
    EXPECT_EQ(copy->spawn.Get(), Engine::Resources::Load<GameObject>("Hazards/Saw").Get());
    EXPECT_EQ(copy->tuning.Get(), Engine::Resources::Load<Tuning>("Tuning"));
  }
  EXPECT_NE(first->target.Get(), second->target.Get());
  EXPECT_FLOAT_EQ(second->transform()->position().x, 5.0f);
  EXPECT_FALSE(first->target->activeSelf());  // "Tray" is inactive in the template
}

// Three files take part: the level contains the hero, which contains the saw. The outermost file
// sets the saw's speed to 7 and its tag, and the middle one its position, so overrides from both
// levels must reach the same object together.
TEST_F(TemplateTest, NestedTemplatesTwoLevelsDeepTakeOverrides) {
  Probe* level = Engine::Instantiate(Engine::Resources::Load<Probe>("Levels/Level 1"));
  ASSERT_NE(level, nullptr);
  Transform* hero = level->transform()->Find("Hero");
  ASSERT_NE(hero, nullptr);  // the nested root renamed by its override
  Probe* heroProbe = hero->gameObject()->GetComponent<Probe>();
  EXPECT_EQ(heroProbe->label, "hero");
  // Character's own reference resolves inside its own copy.
  EXPECT_EQ(heroProbe->target.Get(), hero->Find("Hand/Tray")->gameObject());

  Transform* saw = hero->Find("Saw");
  ASSERT_NE(saw, nullptr);
  Probe* sawProbe = saw->gameObject()->GetComponent<Probe>();
  EXPECT_FLOAT_EQ(sawProbe->speed, 7.0f);          // overridden two levels up
  EXPECT_EQ(saw->gameObject()->tag(), "Saw");      // likewise
  EXPECT_FLOAT_EQ(saw->localPosition().x, 3.0f);   // overridden one level up
  EXPECT_EQ(sawProbe->target.Get(), saw->Find("Blade")->gameObject());
  EXPECT_EQ(sawProbe->rootTransform.Get(), saw);   // "#root" is the root of the file that wrote it

  // The shared templates themselves are untouched by the overrides.
  Probe* plainSaw = Engine::Instantiate(Engine::Resources::Load<Probe>("Hazards/Saw"));
  // Loaded after the level was built: values of 7 and "Saw" here would mean that an override had
  // been written into the shared template instead of the copy.
  EXPECT_FLOAT_EQ(plainSaw->speed, 2.0f);
  EXPECT_EQ(plainSaw->gameObject()->tag(), "Enemy");
}

TEST_F(TemplateTest, InstantiateUnderParentKeepsLocalPlacement) {
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition(Engine::Vector3(10, 0, 0));
  GameObject* saw = Engine::Instantiate(Engine::Resources::Load<GameObject>("Hazards/Saw"), holder->transform());
  ASSERT_NE(saw, nullptr);
  EXPECT_EQ(saw->transform()->parent(), holder->transform());
  // The holder stands at x = 10 and the placement in the file is taken as local to it, so the
  // blade ends up at 10. Had the world position been kept, it would read 0.
  EXPECT_FLOAT_EQ(saw->transform()->Find("Blade")->position().x, 10.0f);
}

TEST_F(TemplateTest, LiveCopyUsesTheFieldTablesAndRemaps) {
  Probe* original = Engine::Instantiate(Engine::Resources::Load<Probe>("Levels/Level 1"));
  // The source is a live object, not a loaded template, yet the same rules hold: target and path
  // move over to the copy's own children, while spawn and tuning stay equal to the original's.
  GameObject* copy = Engine::Object::Instantiate(*original->gameObject());
  ASSERT_NE(copy, nullptr);
  Probe* probe = copy->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(copy->name(), "Level 1");
  EXPECT_FLOAT_EQ(probe->speed, 4.5f);
  EXPECT_EQ(probe->steps, original->steps);
  EXPECT_EQ(probe->target.Get(), copy->transform()->Find("Hand/Tray")->gameObject());
  EXPECT_EQ(probe->path[0].Get(), copy->transform()->Find("Hand"));
  EXPECT_EQ(probe->spawn, original->spawn);
  EXPECT_EQ(probe->tuning.Get(), original->tuning.Get());
}

TEST_F(TemplateTest, FieldListingDescribesValuesAndReferences) {
  const Engine::SerialisedType* type = Engine::TypeRegistry::FindComponent("Probe");
  ASSERT_NE(type, nullptr);
  Probe* probe = Engine::Instantiate(Engine::Resources::Load<Probe>("Hazards/Saw"));
  // Writing a reference needs a name for the object it points to, and the caller supplies it
  // through PathOf. Returning the bare object name is enough here and makes the expected target
  // "Blade".
  struct Paths : Engine::WriteContext {
    std::string PathOf(const GameObject* object) override { return object->name(); }
  } paths;
  Engine::Json listed = type->fields->WriteAll(probe, paths);
  EXPECT_EQ(listed["speed"], 2.0);
  EXPECT_EQ(listed["mode"], "Slow");
  EXPECT_EQ(listed["target"], "Blade");
  // An unset reference is written as null rather than left out, so the key is still there to be
  // checked.
  EXPECT_TRUE(listed["spawn"].is_null());
  // The kinds keep references to objects apart from references to assets, although both fields are
  // declared as Ref.
  EXPECT_EQ(type->fields->Find("target")->kind, Engine::FieldKind::ObjectRef);
  EXPECT_EQ(type->fields->Find("tuning")->kind, Engine::FieldKind::AssetRef);
}

}  // namespace
}  // namespace AssetTests
