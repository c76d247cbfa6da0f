// The JSON helper: the ordered conversion rules (one table), the typed engine-value forms, Serialize with the
// members' order, the parse paths (including the one exception line TryParse logs) and the nesting limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/foundation/storage/json.h"
#include "framework/helpers/ordered_dictionary.h"
#include "platform/log/log_capture.h"
#include "platform/system/exceptions.h"

namespace {

using Zelvane::JSONNode;
using Zelvane::JSON::ToJSONNode;

enum class Fruit { Apple = 0, Pear = 1 };
// This registers the names that the conversion writes, so Pear becomes "Pear" and not its number.
// The enum below has no such entry, and its value 7 comes out as the text "7".
ZELVANE_ENUM(Fruit, {"Apple", Fruit::Apple}, {"Pear", Fruit::Pear})
enum class Unnamed { First = 7 };

class Badge : public Zelvane::IJsonNodeSerializable {
public:
  // The node is used as returned, with no second pass through the number rule: level stays an
  // integer node here, while a plain int passed to the conversion becomes a double.
  JSONNode ToJSONNode() const override { return {{"badge", level}}; }
  int level = 3;
};

TEST(JsonToNodeTest, RulesInOrder) {
  const JSONNode node = {{"kept", true}};
  const Badge badge;
  // Each case pairs the converted value with the node expected for it. A double holds whole
  // numbers exactly up to 2^53, so 4000000000 survives as a number, while 18446744073709551615
  // would be rounded; 64-bit values are expected as text, even a small one such as 5. 0.1F is
  // expected as the float's own value widened to double, which is not the double 0.1.
  const std::vector<std::pair<std::string, std::pair<JSONNode, JSONNode>>> cases = {
      {"empty box", {ToJSONNode(std::any()), JSONNode(nullptr)}},
      {"nullptr", {ToJSONNode(nullptr), JSONNode(nullptr)}},
      {"empty optional", {ToJSONNode(std::optional<int>()), JSONNode(nullptr)}},
      {"null pointer", {ToJSONNode(static_cast<const Badge*>(nullptr)), JSONNode(nullptr)}},
      {"node", {ToJSONNode(node), node}},
      {"text", {ToJSONNode(std::string("hi")), JSONNode("hi")}},
      {"literal", {ToJSONNode("hi"), JSONNode("hi")}},
      {"character", {ToJSONNode('x'), JSONNode("x")}},
      {"boolean", {ToJSONNode(true), JSONNode(true)}},
      {"list", {ToJSONNode(std::vector<int>{1, 2}), JSONNode::array({1.0, 2.0})}},
      {"bool list", {ToJSONNode(std::vector<bool>{true, false}), JSONNode::array({true, false})}},
      {"int-keyed dictionary", {ToJSONNode(std::map<int, std::string>{{1, "a"}, {2, "b"}}), JSONNode{{"1", "a"}, {"2", "b"}}}},
      {"serializable", {ToJSONNode(badge), JSONNode{{"badge", 3}}}},
      {"serializable by pointer", {ToJSONNode(std::make_shared<Badge>()), JSONNode{{"badge", 3}}}},
      {"int", {ToJSONNode(5), JSONNode(5.0)}},
      {"byte", {ToJSONNode(std::uint8_t{200}), JSONNode(200.0)}},
      {"unsigned 32-bit", {ToJSONNode(std::uint32_t{4000000000u}), JSONNode(4000000000.0)}},
      {"float as its double value", {ToJSONNode(0.1F), JSONNode(static_cast<double>(0.1F))}},
      {"64-bit integer as text", {ToJSONNode(std::int64_t{5}), JSONNode("5")}},
      {"unsigned 64-bit as text", {ToJSONNode(std::uint64_t{18446744073709551615ULL}), JSONNode("18446744073709551615")}},
      {"named enum", {ToJSONNode(Fruit::Pear), JSONNode("Pear")}},
      {"enum without names", {ToJSONNode(Unnamed::First), JSONNode("7")}},
  };
  for (const auto& [name, pair] : cases) {
    EXPECT_EQ(pair.first, pair.second) << name << ": " << pair.first.dump();
    // Nodes compare numbers by value, so an integer 5 equals 5.0 and the check above would pass.
    // Comparing the types catches a number stored in the wrong form.
    EXPECT_EQ(pair.first.type(), pair.second.type()) << name;
  }
  // A number node really holds a double, and a boolean is not a number.
  EXPECT_TRUE(ToJSONNode(5).is_number_float());
  // bool is an arithmetic type in C++, so it must be recognised before the number rule or it would
  // turn into 0.0.
  EXPECT_TRUE(ToJSONNode(false).is_boolean());
}

TEST(JsonToNodeTest, UntypedEngineValuesAreArraysTypedOnesObjects) {
  const Engine::Vector3 v(1, 2, 3);
  // The second argument chooses the form: true gives a bare array, and leaving it out gives an
  // object with named members.
  EXPECT_EQ(ToJSONNode(v, true), JSONNode::array({1.0, 2.0, 3.0}));
  EXPECT_EQ(ToJSONNode(v), (JSONNode{{"x", 1.0}, {"y", 2.0}, {"z", 3.0}}));
  // Boxed or inside a list, the generic rule applies: vectors and rotations as arrays, the others as objects.
  EXPECT_EQ(ToJSONNode(std::any(v)), JSONNode::array({1.0, 2.0, 3.0}));
  // The direct call for a Vector2 gives an object, but as a list element it goes through the
  // generic rule and becomes an inner array.
  EXPECT_EQ(ToJSONNode(std::vector<Engine::Vector2>{{1, 2}}), JSONNode::array({JSONNode::array({1.0, 2.0})}));
  EXPECT_EQ(ToJSONNode(std::any(Engine::Quaternion(0, 0, 0, 1))), JSONNode::array({0.0, 0.0, 0.0, 1.0}));
  // Colors keep their member names even when boxed. 0.5 is exact in both float and double, so the
  // comparison needs no tolerance.
  EXPECT_EQ(ToJSONNode(std::any(Engine::Color(1, 0.5F, 0, 1))), (JSONNode{{"r", 1.0}, {"g", 0.5}, {"b", 0.0}, {"a", 1.0}}));
  // Serialize uses the generic rule as well, so the vector is written as an array although a
  // direct ToJSONNode(v) gives an object.
  EXPECT_EQ(Zelvane::JSON::Serialize(v, -1), "[1.0,2.0,3.0]");
}

TEST(JsonToNodeTest, TypedEngineValueMembers) {
  // Each row holds both forms of the same value plus the member names in array order. The
  // components within a value differ, so two swapped members cannot go unnoticed.
  const struct {
    JSONNode object;
    JSONNode array;
    std::vector<std::string> members;
  } cases[] = {
      {ToJSONNode(Engine::Vector2(1, 2)), ToJSONNode(Engine::Vector2(1, 2), true), {"x", "y"}},
      {ToJSONNode(Engine::Vector4(1, 2, 3, 4)), ToJSONNode(Engine::Vector4(1, 2, 3, 4), true), {"x", "y", "z", "w"}},
      {ToJSONNode(Engine::Quaternion(1, 2, 3, 4)), ToJSONNode(Engine::Quaternion(1, 2, 3, 4), true), {"x", "y", "z", "w"}},
      {ToJSONNode(Engine::Rect(1, 2, 3, 4)), ToJSONNode(Engine::Rect(1, 2, 3, 4), true), {"x", "y", "width", "height"}},
      {ToJSONNode(Engine::RectOffset(1, 2, 3, 4)), ToJSONNode(Engine::RectOffset(1, 2, 3, 4), true),
       {"left", "right", "top", "bottom"}},
      {ToJSONNode(Engine::Color(0.25F, 0.5F, 0.75F, 1)), ToJSONNode(Engine::Color(0.25F, 0.5F, 0.75F, 1), true),
       {"r", "g", "b", "a"}},
      {ToJSONNode(Engine::Color32(10, 20, 30, 40)), ToJSONNode(Engine::Color32(10, 20, 30, 40), true),
       {"r", "g", "b", "a"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.object.is_object());
    ASSERT_TRUE(c.array.is_array());
    // Both sizes are checked before the loop, because indexing a constant array node past its end
    // is undefined. The object's size also rules out extra members.
    ASSERT_EQ(c.array.size(), c.members.size());
    ASSERT_EQ(c.object.size(), c.members.size());
    // The array holds the members' values in the listed order.
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      // The two forms are compared with each other as doubles, so Color32's whole numbers and
      // Color's fractions pass through the same check.
      EXPECT_EQ(c.object.at(c.members[i]).get<double>(), c.array[i].get<double>()) << c.members[i];
    }
  }
  Engine::Matrix4x4 m;
  // Each element holds its own index, so the loop below shows that the flat array follows the
  // order of m[i]; a transposed matrix would fail at index 1.
  for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i);
  const JSONNode matrix = ToJSONNode(m);
  ASSERT_EQ(matrix.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(matrix[i].get<double>(), i);
}

TEST(JsonToNodeTest, UntypedListsAndDictionaries) {
  // Each boxed element is converted by the type inside it: the int becomes 1.0, the empty box
  // null, the 64-bit 4 the text "4", and the inner list is converted in turn.
  const Zelvane::JSONList list = {std::any(1), std::any(std::string("two")), std::any(), std::any(std::int64_t{4}),
                                  std::any(Zelvane::JSONList{std::any(true)})};
  EXPECT_EQ(ToJSONNode(list), JSONNode::parse(R"([1.0, "two", null, "4", [true]])"));

  // Keys by their text form, in the dictionary's order; a later key with the same text replaces the earlier member.
  const Zelvane::JSONDictionary dictionary = {{std::any(1), std::any(std::string("a"))},
                                              {std::any(std::string("b")), std::any(2.5)},
                                              {std::any(std::string("1")), std::any(std::string("replaced"))}};
  // The int key 1 and the text key "1" both become "1". Three entries therefore give two members,
  // and the last value wins.
  EXPECT_EQ(ToJSONNode(dictionary), (JSONNode{{"1", "replaced"}, {"b", 2.5}}));
  // The hash map's order is unspecified, but the single key keeps this case independent of it. The
  // list inside goes through the same rules, so 1 becomes 1.0.
  const std::unordered_map<std::string, std::vector<int>> nested = {{"k", {1}}};
  EXPECT_EQ(ToJSONNode(nested), (JSONNode{{"k", {1.0}}}));
}

TEST(JsonSerializeTest, IndentationSteps) {
  const std::map<std::string, int> value = {{"a", 1}};
  EXPECT_EQ(Zelvane::JSON::Serialize(value), R"({"a":1.0})");
  EXPECT_EQ(Zelvane::JSON::Serialize(value, 0), R"({"a":1.0})");
  EXPECT_EQ(Zelvane::JSON::Serialize(value, -1), R"({"a":1.0})");
  EXPECT_EQ(Zelvane::JSON::Serialize(value, 2), "{\n  \"a\": 1.0\n}");
  // Text that is not valid UTF-8 is written with a replacement character instead of failing.
  EXPECT_EQ(Zelvane::JSON::Serialize(std::string("a\xFF"), -1), "\"a\xEF\xBF\xBD\"");
}

// Members are written in the order the value gives them, not sorted by name.
TEST(JsonSerializeTest, MembersKeepTheirOrder) {
  Zelvane::OrderedDictionary<std::string, int> ordered;
  ordered.Add("zeta", 1);
  ordered.Add("alpha", 2);
  const Zelvane::JSONDictionary untyped = {{std::any(std::string("b")), std::any(1)},
                                           {std::any(std::string("a")), std::any(2)},
                                           {std::any(std::string("b")), std::any(3)}};
  nlohmann::json sorted = {{"b", 1}, {"a", 2}};
  const std::pair<std::string, std::string> cases[] = {
      {Zelvane::JSON::Serialize(ordered), R"({"zeta":1.0,"alpha":2.0})"},
      {Zelvane::JSON::Serialize(untyped), R"({"b":3.0,"a":2.0})"},
      {Zelvane::JSON::Serialize(ToJSONNode(Engine::Rect(1, 2, 3, 4))), R"({"x":1.0,"y":2.0,"width":3.0,"height":4.0})"},
      {Zelvane::JSON::Serialize(ToJSONNode(Engine::RectOffset(1, 2, 3, 4))), R"({"left":1,"right":2,"top":3,"bottom":4})"},
      {Zelvane::JSON::Serialize(ToJSONNode(Engine::Color32(10, 20, 30, 40))), R"({"r":10,"g":20,"b":30,"a":40})"},
      {Zelvane::JSON::Serialize(ToJSONNode(Engine::Vector4(1, 2, 3, 4))), R"({"x":1.0,"y":2.0,"z":3.0,"w":4.0})"},
      {Zelvane::JSON::Serialize(std::any(Engine::Rect(1, 2, 3, 4))), R"({"x":1.0,"y":2.0,"width":3.0,"height":4.0})"},
      {Zelvane::JSON::Serialize(Zelvane::JSON::Parse(R"({"z": 1, "a": {"y": 2, "b": 3}})")),
       R"({"z":1,"a":{"y":2,"b":3}})"},
      // A node of the sorted flavour stays a node, written in the order it holds.
      {Zelvane::JSON::Serialize(sorted), R"({"a":2,"b":1})"},
  };
  for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST(JsonParseTest, TextAfterANulByteIsRefused) {
  using namespace std::string_view_literals;
  Engine::Debug::SetQuiet(true);
  for (const std::string_view text : {"[1]\0xyz"sv, "[1]\0"sv, "\0[1]"sv, "[\"a\0b\"]"sv, "{\"a\":1}\0{}"sv}) {
    SCOPED_TRACE(std::string(text.size(), '.'));
    EXPECT_THROW(Zelvane::JSON::Parse(text), nlohmann::json::parse_error);
    std::optional<JSONNode> result;
    EXPECT_FALSE(Zelvane::JSON::TryParse(text, result));
  }
  // A NUL written as an escape inside a string is an ordinary character.
  EXPECT_EQ(Zelvane::JSON::Parse(R"(["a\u0000b"])")[0].get<std::string>(), std::string("a\0b", 3));
}

// Parse and Serialize share one nesting limit and refuse anything deeper with an error, never a crash.
TEST(JsonDepthTest, OneLimitForReadingAndWriting) {
  const int limit = Zelvane::JSON::MaxDepth;
  const auto nestedText = [](int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); };
  const auto nestedNode = [](int depth) {
    JSONNode node = JSONNode::array();
    for (int i = 1; i < depth; ++i) {
      JSONNode outer = JSONNode::array();
      outer.push_back(std::move(node));
      node = std::move(outer);
    }
    return node;
  };

  const JSONNode deepest = Zelvane::JSON::Parse(nestedText(limit));
  EXPECT_EQ(Zelvane::JSON::Serialize(deepest), nestedText(limit));
  EXPECT_EQ(Zelvane::JSON::Serialize(nestedNode(limit)), nestedText(limit));
  // Brackets inside strings are text, not nesting.
  EXPECT_NO_THROW(Zelvane::JSON::Parse("[\"" + std::string(2000, '[') + "\"]"));

  for (const int depth : {limit + 1, 100000, 1000000}) {
    SCOPED_TRACE(depth);
    try {
      Zelvane::JSON::Parse(nestedText(depth));
      ADD_FAILURE() << "parsed";
    } catch (const nlohmann::json::parse_error& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr("nested deeper than " + std::to_string(limit) + " levels"));
    }
  }
  for (const int depth : {limit + 1, 100000}) {
    SCOPED_TRACE(depth);
    try {
      Zelvane::JSON::Serialize(nestedNode(depth));
      ADD_FAILURE() << "written";
    } catch (const System::ArgumentException& error) {
      EXPECT_THAT(error.Message(), testing::HasSubstr("nested deeper than " + std::to_string(limit) + " levels"));
    }
  }
}

TEST(JsonParseTest, ParseAndTryParse) {
  const JSONNode parsed = Zelvane::JSON::Parse(R"({"n": 1, "list": [true, null, "x"]})");
  EXPECT_EQ(parsed["list"][2], "x");
  // Parse lets the JSON library's own exception through; TryParse below turns the same kind of
  // failure into a false result and a log line.
  EXPECT_THROW(Zelvane::JSON::Parse("{\"n\": }"), nlohmann::json::parse_error);

  Engine::Debug::SetQuiet(true);
  // The capture has to exist before the failing call, since its entries are what the checks below
  // count.
  Engine::LogCapture log;
  // Starting with a value shows that a failed parse clears the result and does not leave the old
  // content in place.
  std::optional<JSONNode> result = JSONNode("stale");
  EXPECT_FALSE(Zelvane::JSON::TryParse("[1, 2", result));
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
  // Together with the line above, this shows that the exception line is the sole entry.
  EXPECT_EQ(log.Entries().size(), 1u);

  EXPECT_TRUE(Zelvane::JSON::TryParse("[1, 2]", result));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, JSONNode::array({1, 2}));
  // The count has not moved, so a successful parse logs nothing.
  EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
