// The reflection and debug sections of Zelvane::C over the engine's registries.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/helpers/c.h"
#include "platform/assets/component_registration.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/log_capture.h"
#include "platform/ui/invokable_methods.h"

using Zelvane::BindingScope;
using Zelvane::C;
using Zelvane::ReflectedType;

namespace ReflectionFixture {

// The starting values matter to the tests: count goes from 3 to 7 through Bump(4), and must still
// be 3 after a refused write.
class Probe : public Engine::MonoBehaviour {
public:
  int count = 3;
  std::string label = "start";
  void Bump(int by) { count += by; }
};

// C++ keeps no member names at run time, so the fields are registered under the strings the tests
// look them up by. Bump is not registered here but in the fixture's SetUp.
ZELVANE_COMPONENT(Probe) {
  fields.Add("count", &Probe::count).Add("label", &Probe::label);
}

// Gives the fixture, which sits in another namespace, a plain function to call for the macro.
void UseProbe() { ZELVANE_USE_COMPONENT(Probe); }

struct Marker : Zelvane::Attribute {
  explicit Marker(int v) : value(v) {}
  int value;
};

}  // namespace ReflectionFixture

namespace {

using ReflectionFixture::Probe;

class CReflection : public ::testing::Test {
protected:
  // Runs before each test of the fixture, so within one test process both registrations are
  // repeated and have to tolerate that.
  void SetUp() override {
    ReflectionFixture::UseProbe();
    // The key joins class and method name, while InvokeMethod is later given "Bump" alone together
    // with the object.
    Engine::UI::InvokableMethods::Register<Probe>("Probe.Bump", &Probe::Bump);
  }
  Engine::HeadlessDriver driver;
};

TEST_F(CReflection, TypesComeFromTheRegistryWithEngineBases) {
  const ReflectedType* probe = ReflectedType::Of<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->Name(), "Probe");
  EXPECT_EQ(probe->FullName(), "ReflectionFixture.Probe");
  EXPECT_EQ(probe->AssemblyQualifiedName(), "ReflectionFixture.Probe, ReflectionFixture");

  // The chain begins with the type itself and stops before Engine::Object. That is why Object
  // gives an empty list and Component a list of one.
  std::vector<std::string> chain;
  for (const ReflectedType* t : C::GetBaseTypes(probe)) chain.push_back(t->Name());
  EXPECT_EQ(chain, (std::vector<std::string>{"Probe", "MonoBehaviour", "Behaviour", "Component"}));
  EXPECT_TRUE(C::GetBaseTypes(ReflectedType::Of<Engine::Object>()).empty());
  EXPECT_EQ(C::GetBaseTypes(ReflectedType::Of<Engine::Component>()).size(), 1u);

  // Platform modules are left out; the fixture's own type is listed, and found as a MonoBehaviour subclass.
  const auto types = C::GetTypes();
  EXPECT_NE(std::find(types.begin(), types.end(), probe), types.end());
  for (const ReflectedType* t : types) EXPECT_FALSE(C::IsSystem(t->Module())) << t->FullName();
  const auto subclasses = C::GetAllSubClass(ReflectedType::Of<Engine::MonoBehaviour>());
  EXPECT_NE(std::find(subclasses.begin(), subclasses.end(), probe), subclasses.end());
  EXPECT_TRUE(C::IsSystem("Engine"));
  // The first argument is the target and the second the source: a Component can take a Probe, but
  // not the reverse. Engine::Object as the source is accepted even for the narrower Probe target.
  EXPECT_TRUE(C::IsAssignable(probe, ReflectedType::Of<Engine::Object>()));
  EXPECT_TRUE(C::IsAssignable(ReflectedType::Of<Engine::Component>(), probe));
  EXPECT_FALSE(C::IsAssignable(probe, ReflectedType::Of<Engine::Component>()));
  // The lookup wants the full name with its namespace and gives nullptr for an unknown one.
  EXPECT_EQ(C::GetOtherTypeInSameAssembly(probe, "ReflectionFixture.Probe"), probe);
  EXPECT_EQ(C::GetOtherTypeInSameAssembly(probe, "ReflectionFixture.Missing"), nullptr);
}

TEST_F(CReflection, FieldsPropertiesAndMethodsByName) {
  auto* probe = Engine::GameObject::Create("p")->AddComponent<Probe>();
  EXPECT_EQ(C::GetFieldValue(probe, "count"), 3);
  C::SetFieldValue(probe, "label", "changed");
  EXPECT_EQ(probe->label, "changed");
  // The text cannot become an int, so the write must throw before it touches the field; the next
  // check finds count still at 3.
  EXPECT_THROW(C::SetFieldValue(probe, "count", "not a number"), std::exception);
  EXPECT_EQ(probe->count, 3);
  EXPECT_THROW(C::GetFieldValue(probe, "missing"), System::ArgumentException);
  EXPECT_THROW(C::GetFieldValue(ReflectedType::Of<Probe>(), "count"), System::ArgumentException);  // not static

  // Properties inherited from the engine's bases.
  C::SetPropertyValue(probe, "enabled", false);
  EXPECT_FALSE(probe->enabled());
  EXPECT_EQ(C::GetPropertyValue(probe->gameObject(), "name"), "p");
  // The name property is found through Probe's bases as an instance member, so asking for a static
  // one of that name gives nullptr.
  EXPECT_NE(C::GetInstanceProperty(ReflectedType::Of<Probe>(), "name"), nullptr);
  EXPECT_EQ(C::GetStaticProperty(ReflectedType::Of<Probe>(), "name"), nullptr);

  // The braces hold the argument list: 3 + 4 = 7. Leaving the argument out is refused with an
  // exception, not filled in with a default.
  C::InvokeMethod(probe, "Bump", {4});
  EXPECT_EQ(probe->count, 7);
  EXPECT_THROW(C::InvokeMethod(probe, "Bump"), System::ArgumentException);
  // Looking up an unknown method returns nullptr, whereas reading the value of an unknown field
  // throws.
  EXPECT_EQ(C::GetInstanceMethod(ReflectedType::Of<Probe>(), "Nothing"), nullptr);

  // Members declared in the type first, then up the base chain; each enumeration starts afresh.
  std::vector<std::string> names;
  // The list mixes fields and properties but leaves out Bump, so methods do not count as members
  // here.
  for (const Zelvane::ReflectedMember* m : C::AllMembers(ReflectedType::Of<Probe>())) names.push_back(m->name);
  EXPECT_EQ(names, (std::vector<std::string>{"count", "label", "enabled", "name"}));
  names.clear();
  for (const Zelvane::ReflectedMember* m : C::AllProperties(ReflectedType::Of<Probe>())) names.push_back(m->name);
  EXPECT_EQ(names, (std::vector<std::string>{"enabled", "name"}));
  EXPECT_EQ(C::GetFieldViaPath(ReflectedType::Of<Probe>(), "label", BindingScope::Instance)->name, "label");
  // The path goes one step beyond label, where nothing can be resolved, and that yields nullptr
  // without an exception.
  EXPECT_EQ(C::GetFieldViaPath(ReflectedType::Of<Probe>(), "label.inner", BindingScope::Instance), nullptr);
}

TEST_F(CReflection, AttributesEnumsAndClones) {
  ReflectedType::AddAttribute(typeid(Probe), std::make_shared<ReflectionFixture::Marker>(42));
  const ReflectedType* probe = ReflectedType::Of<Probe>();
  ASSERT_NE(C::GetAttribute<ReflectionFixture::Marker>(probe), nullptr);
  EXPECT_EQ(C::GetAttribute<ReflectionFixture::Marker>(probe)->value, 42);
  // An attribute put on Probe does not show on its base class, even with the last argument set to
  // true.
  EXPECT_FALSE(C::HasAttribute<ReflectionFixture::Marker>(ReflectedType::Of<Engine::MonoBehaviour>(), true));

  // The any_cast succeeds only if the value is stored as exactly std::uint8_t; a widened int would
  // throw. The value 200 does not fit a signed byte, so a wrong sign would show as well.
  enum class Small : std::uint8_t { A = 200 };
  EXPECT_EQ(std::any_cast<std::uint8_t>(C::ToEnumsNumericType(std::optional<Small>(Small::A))), 200);
  EXPECT_FALSE(C::ToEnumsNumericType(std::optional<Small>()).has_value());

  struct Plain { int a; std::shared_ptr<int> shared; };
  const Plain original{1, std::make_shared<int>(5)};
  auto copy = C::Clone(&original);
  EXPECT_EQ(copy->a, 1);
  EXPECT_EQ(copy->shared, original.shared);  // shallow: references are shared
  // Plain is spelled out because the template argument cannot be deduced from nullptr.
  EXPECT_EQ(C::Clone<Plain>(nullptr), nullptr);
}

TEST(CDebug, CatchKeepsFirstErrorAndAlwaysFinishes) {
  std::exception_ptr error;
  int finished = 0;
  // The three calls share one error slot. The first fills it, the second finds it taken and drops
  // its logic_error, and the third has a body that succeeds but a final step that throws, which
  // neither escapes nor replaces the stored error. The counter is raised before that throw, so it
  // reaches 3.
  C::Catch(error, [] { throw std::runtime_error("first"); }, [&] { ++finished; });
  C::Catch(error, [] { throw std::logic_error("second"); }, [&] { ++finished; });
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
  // An empty action may well measure as 0, so only a negative time is ruled out.
  EXPECT_GE(C::Measure("work", [] {}), 0);
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "work: "));
  C::Measure("quiet", [] {}, false);
  EXPECT_FALSE(log.Contains("quiet"));
  // The exception passes through to the caller and no line is logged for the failed action. Each
  // call uses a different name, so a line from one cannot satisfy the check of another.
  EXPECT_THROW(C::Measure("fails", [] { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_FALSE(log.Contains("fails"));
}

}  // namespace
