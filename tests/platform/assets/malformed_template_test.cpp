// Malformed template files: each fault is reported with the file and the field path and the load gives null.
#include <fstream>

#include "asset_fixture.h"
#include "support/param_names.h"
#include "platform/assets/template_instantiate.h"

namespace AssetTests {
namespace {

// Each row of the table holds a broken template and the error text it must produce, and one
// parameterised test runs them all. For each row the test writes the JSON into a temporary asset
// root, points the engine there, loads the template and looks for the text in the captured log.
// The load must give null, and instantiating that null must give null too. A new kind of fault
// needs just a new row.
struct MalformedCase {
  const char* what;
  const char* json;
  const char* expected;  // the logged error contains this
  const char* otherFile = nullptr;  // Bad/Other.json, for nesting cases
};

// The path in each message counts from zero: with two empty children in front, the faulty one is
// children[2]. The log is searched for a substring, so many rows leave out the file name and start
// at the field path. Rows that keep it show which file is blamed: the cycle is found in
// Other.json, where the link back to Case is, while a wrong override is reported at its place in
// the outer template. Probe[1] means the second Probe, and the nested template there has just one.
const MalformedCase kCases[] = {
    {"bad JSON", R"({"name": "X", )", "assets/Resources/Bad/Case.json: not valid JSON at line 1"},
    {"unknown component type", R"({"children": [{"components": [{"type": "Nope"}]}]})",
     "assets/Resources/Bad/Case.json: children[0].components[0].type: unknown component type 'Nope'"},
    {"unknown field", R"({"components": [{"type": "Probe", "fields": {"sped": 1}}]})",
     "assets/Resources/Bad/Case.json: components[0].fields.sped: unknown field of Probe"},
    {"wrong field kind", R"({"children": [{}, {}, {"components": [{"type": "Probe", "fields": {"speed": "fast"}}]}]})",
     "assets/Resources/Bad/Case.json: children[2].components[0].fields.speed: expected a number"},
    {"fraction for an int", R"({"components": [{"type": "Probe", "fields": {"count": 1.5}}]})",
     "components[0].fields.count: expected a whole number"},
    {"unknown enum name", R"({"components": [{"type": "Probe", "fields": {"mode": "Medium"}}]})",
     "components[0].fields.mode: unknown value 'Medium'"},
    {"short vector", R"({"components": [{"type": "Probe", "fields": {"offset": [1, 2]}}]})",
     "components[0].fields.offset: expected 3 numbers"},
    {"bad list element", R"({"components": [{"type": "Probe", "fields": {"steps": [1, "two"]}}]})",
     "components[0].fields.steps[1]: expected a number"},
    {"unknown struct member", R"({"components": [{"type": "Probe", "fields": {"limits": {"mid": 1}}}]})",
     "components[0].fields.limits.mid: unknown field of record"},
    {"unresolved reference", R"({"components": [{"type": "Probe", "fields": {"target": "Hand/Nope"}}],
                                 "children": [{"name": "Hand"}]})",
     "components[0].fields.target: no object at path 'Hand/Nope'"},
    {"referenced object lacks the component", R"({"components": [{"type": "Probe", "fields": {"buddy": "Hand"}}],
                                                  "children": [{"name": "Hand"}]})",
     "components[0].fields.buddy: no Probe on 'Hand'"},
    {"missing nested template", R"({"children": [{"template": "Shared/Gone"}]})",
     "assets/Resources/Bad/Case.json: children[0].template: template 'Shared/Gone' not found"},
    {"cycle of nested templates", R"({"children": [{"template": "Bad/Other"}]})",
     "assets/Resources/Bad/Other.json: children[0].template: cycle of nested templates: Bad/Case -> Bad/Other -> Bad/Case",
     R"({"children": [{"template": "Bad/Case"}]})"},
    {"override of a missing child", R"({"children": [{"template": "Bad/Other", "overrides": {"children": {"Nope": {}}}}]})",
     "children[0].overrides.children.Nope: no object at path 'Nope'", R"({"children": [{"name": "Inner"}]})"},
    {"override of a missing component", R"({"children": [{"template": "Bad/Other", "overrides": {"components": {"Probe[1]": {}}}}]})",
     "children[0].overrides.components.Probe[1]: no component 'Probe[1]'",
     R"({"components": [{"type": "Probe"}]})"},
    {"unknown layer", R"({"layer": "Nowhere"})", "assets/Resources/Bad/Case.json: layer: unknown layer 'Nowhere'"},
    {"misspelt member", R"({"name": "X", "chlidren": []})", "chlidren: unknown member"},
    {"position too large for a number", R"({"children": [{"name": "Goal", "transform": {"position": [1e300, 0, 0]}}]})",
     "assets/Resources/Bad/Case.json: children[0].transform.position[0]: 1e+300 is too large"},
    {"position far outside any scene", R"({"transform": {"position": {"x": 0, "y": 1e7, "z": 0}}})",
     "assets/Resources/Bad/Case.json: transform.position: 1e+07 lies outside -100000..100000"},
    {"rotation of a billion degrees", R"({"transform": {"rotation": [0, 0, 1e9]}})",
     "transform.rotation: 1e+09 lies outside -36000..36000"},
    {"scale far outside any scene", R"({"children": [{"transform": {"scale": [1, 1, -1e6]}}]})",
     "children[0].transform.scale: -1e+06 lies outside -10000..10000"},
    {"vector field too large for a number", R"({"components": [{"type": "Probe", "fields": {"offset": [0, -1e300, 0]}}]})",
     "components[0].fields.offset[1]: -1e+300 is too large"},
    {"missing template field asset", R"({"components": [{"type": "Probe", "fields": {"spawn": "Hazards/None"}}]})",
     "components[0].fields.spawn: template 'Hazards/None' not found"},
};

// GoogleTest finds this function by the type of its argument, so it must stay in the same
// namespace as MalformedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.what; }

// AssetTest::SetUp runs before each case: it registers the Probe type that the rows use and sets
// the root to the fixture assets, which the test body then replaces with its own.
class MalformedTemplateTest : public AssetTest, public ::testing::WithParamInterface<MalformedCase> {
protected:
  // Creates the missing folders first, since opening a stream does not. Binary mode writes the
  // text exactly as it stands in the table, and the temporary stream is closed when the statement
  // ends, so the file can be read straight away.
  static void Write(const std::filesystem::path& file, const char* text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
};

TEST_P(MalformedTemplateTest, ReportsFileAndFieldAndGivesNull) {
  const MalformedCase& c = GetParam();
  // The process id keeps test processes that run at the same time out of each other's files. The
  // last folder has to be called assets, because the expected messages begin with
  // assets/Resources.
  auto root = std::filesystem::path(::testing::TempDir()) / ("malformed-" + std::to_string(::getpid())) / "assets";
  // Clears what an earlier case may have left, above all an Other.json that would make a nested
  // template resolve when it should not.
  std::filesystem::remove_all(root);
  Write(root / "Resources" / "Bad" / "Case.json", c.json);
  // Rows without nesting leave otherFile null, and a null pointer must not reach the stream.
  if (c.otherFile) Write(root / "Resources" / "Bad" / "Other.json", c.otherFile);
  Engine::AssetPaths::SetRoot(root);
  // All rows load under the same name, Bad/Case, so a cached result from another root or row must
  // not be returned here.
  Engine::Resources::ClearCache();

  auto loaded = Engine::Resources::Load<Engine::GameObject>("Bad/Case");
  // An expectation and not an assertion, so that after a failure the log is still checked and the
  // folder still removed.
  EXPECT_FALSE(loaded) << c.what;
  // On failure the last logged message is added to the output, or the word nothing if the log is
  // empty, because back() needs at least one entry.
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.expected)) << c.what << "\nlogged: "
      << (log.Entries().empty() ? std::string("nothing") : log.Entries().back().message);
  EXPECT_EQ(Engine::Instantiate(loaded), nullptr);
  // Removes the parent of assets, so the folder named after the process goes as well.
  std::filesystem::remove_all(root.parent_path());
}

// The text in what also names each test. GoogleTest does not accept two parameters with the same
// name in one suite, so every row needs its own text.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedTemplateTest, ::testing::ValuesIn(kCases),
                         TestSupport::NameBy<&MalformedCase::what>());

}  // namespace
}  // namespace AssetTests
