// The reflection and debug sections of Zelvane::C over the engine's registries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/helpers/c.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/component_registration.h"
#include "platform/assets/object_codecs.h"
#include "platform/async/addressables.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/log_capture.h"
#include "platform/ui/invokable_methods.h"

using Zelvane::BindingScope;
using Zelvane::C;
using Zelvane::ReflectedType;

namespace ReflectionFixture {

// Offers one of each thing the tests reach by name: plain fields, methods with and without an
// argument, and a static. Only the fields are described by the component registration; the methods
// and the static are registered by the tests themselves.
class Probe : public Engine::MonoBehaviour {
public:
  int count = 3;
  std::string label = "start";
  void Bump(int by) { count += by; }
  void Reset() { count = 0; }
  // Shared by all tests in the process, so a test that writes it sets it first and puts it back to
  // 0 afterwards.
  static int made;
};
int Probe::made = 0;

// The order of the Add calls is the order in which member listings are expected to return the
// fields.
ZELVANE_COMPONENT(Probe) {
  fields.Add("count", &Probe::count).Add("label", &Probe::label);
}

// Records inside records and lists, and a reference to another component, for field paths.
struct Leaf {
  float weight = 0;
};
// Describes the record's fields by name, so a field path can step into a Leaf. The overload is
// chosen by the record type in the table argument.
inline void DescribeFields(Engine::FieldTable<Leaf>& fields) { fields.Add("weight", &Leaf::weight); }

// Holds a Leaf both directly and in a list, so that paths can pass through either form.
struct Branch {
  std::string title;
  Leaf leaf;
  std::vector<Leaf> leaves;
};
inline void DescribeFields(Engine::FieldTable<Branch>& fields) {
  fields.Add("title", &Branch::title).Add("leaf", &Branch::leaf).Add("leaves", &Branch::leaves);
}

// Each field is a different kind of path step: a list of records, a single record, a list of plain
// values and a reference to another component.
class Tree : public Engine::MonoBehaviour {
public:
  std::vector<Branch> branches;
  Branch trunk;
  std::vector<int> rings;
  Engine::Ref<Probe> probe;
};

ZELVANE_COMPONENT(Tree) {
  fields.Add("branches", &Tree::branches)
      .Add("trunk", &Tree::trunk)
      .Add("rings", &Tree::rings)
      .Add("probe", &Tree::probe);
}

void UseProbe() {
  ZELVANE_USE_COMPONENT(Probe);
  ZELVANE_USE_COMPONENT(Tree);
}

// Carries a number so that a test can tell that it got back the very attribute it added.
struct Marker : Zelvane::Attribute {
  explicit Marker(int v) : value(v) {}
  int value;
};

}  // namespace ReflectionFixture

namespace {

using ReflectionFixture::Probe;

class CReflection : public ::testing::Test {
protected:
  // Runs before each test, so the same registrations are repeated. The method list is still
  // expected to hold Bump once.
  void SetUp() override {
    ReflectionFixture::UseProbe();
    Engine::UI::InvokableMethods::Register<Probe>("Probe.Bump", &Probe::Bump);
  }
  // Flattens a member sequence to names, keeping its order, for comparison in one expectation.
  static std::vector<std::string> Names(C::MemberSequence members) {
    std::vector<std::string> names;
    for (const Zelvane::ReflectedMember* m : members) names.push_back(m->name);
    return names;
  }
  Engine::HeadlessDriver driver;
};

TEST_F(CReflection, TypesComeFromTheRegistryWithEngineBases) {
  const ReflectedType* probe = ReflectedType::Of<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->Name(), "Probe");
  // The namespace separator is written as a dot, and the namespace also serves as the assembly
  // name.
  EXPECT_EQ(probe->FullName(), "ReflectionFixture.Probe");
  EXPECT_EQ(probe->AssemblyQualifiedName(), "ReflectionFixture.Probe, ReflectionFixture");

  std::vector<std::string> chain;
  // The chain begins with the type itself and ends at Component. Engine::Object is never listed,
  // which is why it yields an empty chain itself and Component yields just one entry.
  for (const ReflectedType* t : C::GetBaseTypes(probe)) chain.push_back(t->Name());
  EXPECT_EQ(chain, (std::vector<std::string>{"Probe", "MonoBehaviour", "Behaviour", "Component"}));
  EXPECT_TRUE(C::GetBaseTypes(ReflectedType::Of<Engine::Object>()).empty());
  EXPECT_EQ(C::GetBaseTypes(ReflectedType::Of<Engine::Component>()).size(), 1u);

  // Platform modules are left out; the fixture's own type is listed, and found as a MonoBehaviour subclass.
  const auto types = C::GetTypes();
  // Checks for presence only, because the registry may hold other types besides this fixture's.
  EXPECT_NE(std::find(types.begin(), types.end(), probe), types.end());
  for (const ReflectedType* t : types) EXPECT_FALSE(C::IsSystem(t->Module())) << t->FullName();
  const auto subclasses = C::GetAllSubClass(ReflectedType::Of<Engine::MonoBehaviour>());
  EXPECT_NE(std::find(subclasses.begin(), subclasses.end(), probe), subclasses.end());
  EXPECT_TRUE(C::IsSystem("Engine"));
  // The first type is the target and the second the source. A Probe fits a Component slot but a
  // plain Component does not fit a Probe slot; Engine::Object is accepted as a source here
  // although it is a base of Probe.
  EXPECT_TRUE(C::IsAssignable(probe, ReflectedType::Of<Engine::Object>()));
  EXPECT_TRUE(C::IsAssignable(ReflectedType::Of<Engine::Component>(), probe));
  EXPECT_FALSE(C::IsAssignable(probe, ReflectedType::Of<Engine::Component>()));
  // The lookup takes the full name with its namespace, and gives null for an unknown one.
  EXPECT_EQ(C::GetOtherTypeInSameAssembly(probe, "ReflectionFixture.Probe"), probe);
  EXPECT_EQ(C::GetOtherTypeInSameAssembly(probe, "ReflectionFixture.Missing"), nullptr);
}

TEST_F(CReflection, FieldsPropertiesAndMethodsByName) {
  auto* probe = Engine::GameObject::Create("p")->AddComponent<Probe>();
  EXPECT_EQ(C::GetFieldValue(probe, "count"), 3);
  C::SetFieldValue(probe, "label", "changed");
  EXPECT_EQ(probe->label, "changed");
  // The text cannot be converted to int, so the call throws, and count keeps its old value of 3.
  EXPECT_THROW(C::SetFieldValue(probe, "count", "not a number"), std::exception);
  EXPECT_EQ(probe->count, 3);
  EXPECT_THROW(C::GetFieldValue(probe, "missing"), System::ArgumentException);
  EXPECT_THROW(C::GetFieldValue(ReflectedType::Of<Probe>(), "count"), System::ArgumentException);  // not static

  // Properties inherited from the engine's bases.
  C::SetPropertyValue(probe, "enabled", false);
  EXPECT_FALSE(probe->enabled());
  EXPECT_EQ(C::GetPropertyValue(probe->gameObject(), "name"), "p");
  EXPECT_NE(C::GetInstanceProperty(ReflectedType::Of<Probe>(), "name"), nullptr);
  // The scope is part of the lookup: name is an instance property, so asking for a static one
  // gives null.
  EXPECT_EQ(C::GetStaticProperty(ReflectedType::Of<Probe>(), "name"), nullptr);

  C::InvokeMethod(probe, "Bump", {4});
  EXPECT_EQ(probe->count, 7);
  // Bump needs one argument, and a call without it throws before count changes.
  EXPECT_THROW(C::InvokeMethod(probe, "Bump"), System::ArgumentException);
  // Looking up a missing member returns null, whereas reading, writing or invoking through a
  // missing name throws.
  EXPECT_EQ(C::GetInstanceMethod(ReflectedType::Of<Probe>(), "Nothing"), nullptr);

  // Members declared in the type first, then up the base chain; each enumeration starts afresh.
  std::vector<std::string> names;
  for (const Zelvane::ReflectedMember* m : C::AllMembers(ReflectedType::Of<Probe>())) names.push_back(m->name);
  // Within Probe the fields come before the method; the inherited properties follow in base chain
  // order.
  EXPECT_EQ(names, (std::vector<std::string>{"count", "label", "Bump", "enabled", "name"}));
  names.clear();
  for (const Zelvane::ReflectedMember* m : C::AllProperties(ReflectedType::Of<Probe>())) names.push_back(m->name);
  EXPECT_EQ(names, (std::vector<std::string>{"enabled", "name"}));
  EXPECT_EQ(C::GetFieldViaPath(ReflectedType::Of<Probe>(), "label", BindingScope::Instance)->name, "label");
  // label is a plain string, so there is nothing for a further path step to enter.
  EXPECT_EQ(C::GetFieldViaPath(ReflectedType::Of<Probe>(), "label.inner", BindingScope::Instance), nullptr);
}

TEST_F(CReflection, AllMethodsListsRegisteredMethodsAndNewOnesAsTheyCome) {
  const ReflectedType* probe = ReflectedType::Of<Probe>();
  // Kept to be compared after the next registration: the pointer must stay the same when the
  // method list grows.
  const Zelvane::ReflectedMember* bump = C::GetInstanceMethod(probe, "Bump");
  ASSERT_NE(bump, nullptr);
  EXPECT_EQ(Names(C::AllMethods(probe)), (std::vector<std::string>{"Bump"}));

  // A method registered after the type was first seen is listed and found too; members found before stay valid.
  Engine::UI::InvokableMethods::Register<Probe>("Probe.Reset", &Probe::Reset);
  EXPECT_EQ(Names(C::AllMethods(probe)), (std::vector<std::string>{"Bump", "Reset"}));
  EXPECT_EQ(C::GetInstanceMethod(probe, "Bump"), bump);
  auto* target = Engine::GameObject::Create("p")->AddComponent<Probe>();
  C::InvokeMethod(target, "Reset");
  EXPECT_EQ(target->count, 0);

  // The engine object's built-in method belongs to GameObject only.
  EXPECT_EQ(Names(C::AllMethods(ReflectedType::Of<Engine::GameObject>())), (std::vector<std::string>{"SetActive"}));
  EXPECT_EQ(C::GetInstanceMethod(probe, "SetActive"), nullptr);
}

TEST_F(CReflection, StaticMembersAreFoundReadWrittenAndInvoked) {
  ReflectedType::AddStaticField<Probe>("made", &Probe::made);
  // The getter and setter registered below both work on this local, so a write through reflection
  // shows up here directly.
  int limit = 10;
  ReflectedType::AddStaticProperty(
      typeid(Probe), "Limit", Engine::FieldKind::Int, [&limit] { return Engine::Json(limit); },
      [&limit](const Engine::Json& value) { limit = value.get<int>(); });
  // Adds the first argument, or 1 if there is none, and returns the new total. Called with 3 when
  // made is 5, it returns 8.
  ReflectedType::AddStaticMethod(typeid(Probe), "Make", [](const std::vector<Engine::Json>& arguments) {
    Probe::made += arguments.empty() ? 1 : arguments[0].get<int>();
    return Engine::Json(Probe::made);
  });
  const ReflectedType* probe = ReflectedType::Of<Probe>();

  // Set explicitly, because a static may hold a value from earlier code in the same process.
  Probe::made = 2;
  EXPECT_EQ(C::GetFieldValue(probe, "made"), 2);
  C::SetFieldValue(probe, "made", 5);
  EXPECT_EQ(Probe::made, 5);
  EXPECT_EQ(C::GetPropertyValue(probe, "Limit"), 10);
  C::SetPropertyValue(probe, "Limit", 12);
  EXPECT_EQ(limit, 12);
  EXPECT_EQ(C::InvokeMethod(probe, "Make", {3}), 8);
  EXPECT_EQ(Probe::made, 8);

  // Statics are found with the static scope only, and are declared by the type.
  EXPECT_NE(C::GetStaticField(probe, "made"), nullptr);
  EXPECT_EQ(C::GetInstanceField(probe, "made"), nullptr);
  EXPECT_EQ(C::GetStaticField(probe, "count"), nullptr);
  EXPECT_EQ(C::GetStaticMethod(probe, "Make")->declaringType, probe);
  auto* object = Engine::GameObject::Create("p")->AddComponent<Probe>();
  // Given an object, the lookup covers instance members only; statics need the type as the target.
  EXPECT_THROW(C::GetFieldValue(object, "made"), System::ArgumentException);
  EXPECT_THROW(C::InvokeMethod(probe, "Bump", {1}), System::ArgumentException);  // an instance method
  EXPECT_THROW(C::GetFieldValue(probe, "missing"), System::ArgumentException);
  const std::vector<std::string> members = Names(C::AllMembers(probe));
  EXPECT_NE(std::find(members.begin(), members.end(), "made"), members.end());
  // Restores the value that the static had at program start.
  Probe::made = 0;
}

// The paths are resolved over types alone. No Tree is ever created, so an index such as data[2]
// needs no third element to exist; it only means "go to the element type".
TEST_F(CReflection, FieldPathsGoThroughRecordsListsAndReferences) {
  const ReflectedType* tree = ReflectedType::Of<ReflectionFixture::Tree>();
  struct Case {
    const char* path;
    const char* found;  // the last field's name, or null for none
    // The type that owns the last field, which for a nested path is the record or referenced
    // component and not Tree.
    const char* declaredBy;
  };
  const Case cases[] = {
      {"trunk", "trunk", "Tree"},
      {"trunk.title", "title", "Branch"},
      {"trunk.leaf.weight", "weight", "Leaf"},
      {"branches.Array.data[0].title", "title", "Branch"},           // a list element's field
      {"branches.Array.data[2].leaves.Array.data[1].weight", "weight", "Leaf"},  // a list inside a list element
      {"branches.Array.data[0]", "branches", "Tree"},                // the element itself: the list field
      {"probe.count", "count", "Probe"},                             // through a reference
      {"probe.enabled", nullptr, nullptr},                           // a property, not a field
      {"trunk.missing", nullptr, nullptr},
      {"rings.Array.data[0].value", nullptr, nullptr},               // plain values have no fields
      {"trunk.title.length", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // For the longest path, branches leads to Branch, its leaves lead to Leaf, and weight is found
    // there, so the result is declared by Leaf.
    const Zelvane::ReflectedMember* field = C::GetFieldViaPath(tree, c.path, BindingScope::Instance);
    if (c.found == nullptr) {
      EXPECT_EQ(field, nullptr);
      continue;
    }
    // Fatal, since the lines below dereference the field.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->name, c.found);
    EXPECT_EQ(field->declaringType->Name(), c.declaredBy);
  }
  // Records are types of their own, listed with their fields.
  const ReflectedType* branch = ReflectedType::Of<ReflectionFixture::Branch>();
  ASSERT_NE(branch, nullptr);
  EXPECT_EQ(Names(C::AllFields(branch)), (std::vector<std::string>{"title", "leaf", "leaves"}));
}

TEST(CDebug, LocationMapLogsEveryLocationOfEveryKey) {
  Engine::HeadlessDriver driver;
  // Saved so the test can put the asset root back, as it is global to the process.
  const std::filesystem::path previous = Engine::AssetPaths::Root();
  // The process id in the folder name keeps test processes running at the same time out of each
  // other's files.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("locations_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the index is read.
  std::ofstream(root / "Addressables.json") << R"({"locations": [
    {"key": "PopupA", "path": "Popups/A", "labels": ["ui_popup"]},
    {"key": "PopupB", "path": "Popups/B", "labels": ["ui_popup", "shop"]}
  ]})";
  Engine::AssetPaths::SetRoot(root);
  // The index has to be read again after the root changes, or the lookup would still use the
  // earlier locations.
  Engine::Addressables::ReloadIndex();

  // Capture starts after the reload, so that the list compared below holds only what LocationMap
  // logs.
  Engine::LogCapture log;
  C::LocationMap();
  std::vector<std::string> lines;
  // The five lines are one for each of the two keys, two for ui_popup and one for shop.
  for (const Engine::CapturedLog& entry : log.Entries()) lines.push_back(entry.message);
  // Each primary key finds its own location; each label finds every location carrying it.
  EXPECT_EQ(lines, (std::vector<std::string>{"PopupA", "PopupB", "PopupA", "PopupB", "PopupB"}));

  // The check above is not fatal, so this cleanup is reached even when it fails. The index is
  // reloaded from the old root before the temporary folder is deleted.
  Engine::AssetPaths::SetRoot(previous);
  Engine::Addressables::ReloadIndex();
  std::filesystem::remove_all(root);
}

TEST_F(CReflection, AttributesEnumsAndClones) {
  ReflectedType::AddAttribute(typeid(Probe), std::make_shared<ReflectionFixture::Marker>(42));
  const ReflectedType* probe = ReflectedType::Of<Probe>();
  ASSERT_NE(C::GetAttribute<ReflectionFixture::Marker>(probe), nullptr);
  EXPECT_EQ(C::GetAttribute<ReflectionFixture::Marker>(probe)->value, 42);
  // An attribute added to a derived type does not show on its base.
  EXPECT_FALSE(C::HasAttribute<ReflectionFixture::Marker>(ReflectedType::Of<Engine::MonoBehaviour>(), true));

  enum class Small : std::uint8_t { A = 200 };
  // any_cast needs the exact stored type and throws otherwise, so this also proves that the value
  // is held as the enum's underlying std::uint8_t.
  EXPECT_EQ(std::any_cast<std::uint8_t>(C::ToEnumsNumericType(std::optional<Small>(Small::A))), 200);
  // An empty optional gives an empty result, not a zero.
  EXPECT_FALSE(C::ToEnumsNumericType(std::optional<Small>()).has_value());

  struct Plain { int a; std::shared_ptr<int> shared; };
  const Plain original{1, std::make_shared<int>(5)};
  auto copy = C::Clone(&original);
  EXPECT_EQ(copy->a, 1);
  EXPECT_EQ(copy->shared, original.shared);  // shallow: references are shared
  // The type is spelled out because it cannot be deduced from nullptr.
  EXPECT_EQ(C::Clone<Plain>(nullptr), nullptr);
}

TEST(CDebug, CatchKeepsFirstErrorAndAlwaysFinishes) {
  // Starts out null, which means no error yet; the three calls share it.
  std::exception_ptr error;
  int finished = 0;
  C::Catch(error, [] { throw std::runtime_error("first"); }, [&] { ++finished; });
  // The slot is already filled, so this error is swallowed and the first one stays.
  C::Catch(error, [] { throw std::logic_error("second"); }, [&] { ++finished; });
  // An error thrown by the finishing step must not escape either. The counter goes up before the
  // throw, so the total still reaches 3.
  C::Catch(error, [] {}, [&] { ++finished; throw std::runtime_error("in finally"); });
  EXPECT_EQ(finished, 3);
  ASSERT_TRUE(error);
  try {
    std::rethrow_exception(error);
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "first");
  }
}

TEST(CDebug, MeasureLogsNameAndLetsErrorsOut) {
  Engine::LogCapture log;
  // Zero is allowed, as an empty body may take less time than the clock can show.
  EXPECT_GE(C::Measure("work", [] {}), 0);
  // Only the prefix is checked, because the measured time differs from run to run.
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "work: "));
  C::Measure("quiet", [] {}, false);
  EXPECT_FALSE(log.Contains("quiet"));
  // The error passes through to the caller, and no timing line is logged for a body that did not
  // finish.
  EXPECT_THROW(C::Measure("fails", [] { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_FALSE(log.Contains("fails"));
}

}  // namespace
