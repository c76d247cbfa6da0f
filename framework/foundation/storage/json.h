// Zelvane::JSON: parsing JSON text into a node tree and turning plain values, lists, dictionaries, engine vector
// and colour values and self-converting objects into nodes or JSON text, over the JSON document package.
//
// The generic ToJSONNode(value) applies one ordered set of rules (null, node, text, character, boolean, list,
// dictionary, self-converting object, engine value, small number, anything else as text). The typed overloads for
// engine values take `asArray` and give objects with named members by default; the generic rule, which lists and
// dictionaries use for their items, gives vectors and rotations as arrays.
#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/field_codec.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/system/number.h"

namespace Zelvane {

// Objects keep their members in insertion order, so written text follows the dictionary's and the value's order.
using JSONNode = nlohmann::ordered_json;

// An object that converts itself into a JSON node.
class IJsonNodeSerializable {
public:
  virtual ~IJsonNodeSerializable() = default;
  virtual JSONNode ToJSONNode() const = 0;
};

// An untyped list and an untyped (ordered) dictionary, for heterogeneous content.
using JSONList = std::vector<std::any>;
using JSONDictionary = std::vector<std::pair<std::any, std::any>>;

namespace JSON {

// The deepest nesting of arrays and objects that Parse reads and Serialize writes; text or values nested deeper
// are refused with an error that says so, before any recursion could run out of stack.
inline constexpr int MaxDepth = 512;

// The node tree of the text; malformed text (a NUL byte anywhere included) and text nested deeper than MaxDepth
// raise the package's parse error (nlohmann::json::parse_error).
JSONNode Parse(std::string_view aJSON);
// Like Parse; on any error logs it as an exception line, empties aResult and returns false.
bool TryParse(std::string_view aJSON, std::optional<JSONNode>& aResult);

// Typed engine values: an object with named members, or with asArray an array of the components in that order.
JSONNode ToJSONNode(const Engine::Vector2& value, bool asArray = false);
JSONNode ToJSONNode(const Engine::Vector3& value, bool asArray = false);
JSONNode ToJSONNode(const Engine::Vector4& value, bool asArray = false);
JSONNode ToJSONNode(const Engine::Quaternion& value, bool asArray = false);
JSONNode ToJSONNode(const Engine::Rect& value, bool asArray = false);
JSONNode ToJSONNode(const Engine::RectOffset& value, bool asArray = false);
JSONNode ToJSONNode(const Engine::Color& value, bool asArray = false);
JSONNode ToJSONNode(const Engine::Color32& value, bool asArray = false);
// Always an array of the 16 numbers, in the matrix's index order (column by column).
JSONNode ToJSONNode(const Engine::Matrix4x4& value);

// An untyped value: the rules applied to what the box holds (an empty box is null).
JSONNode ToJSONNode(const std::any& value);

template <class T>
JSONNode ToJSONNode(const T& value);

namespace Detail {

// The ordered rules, applied to a value and to every item and member inside it.
template <class T>
JSONNode Untyped(const T& value);
JSONNode UntypedAny(const std::any& value);

// The engine values as the generic rule converts them: vectors and rotations as arrays, the others as objects.
JSONNode EngineValueNode(const Engine::Vector2& value);
JSONNode EngineValueNode(const Engine::Vector3& value);
JSONNode EngineValueNode(const Engine::Vector4& value);
JSONNode EngineValueNode(const Engine::Quaternion& value);
JSONNode EngineValueNode(const Engine::Rect& value);
JSONNode EngineValueNode(const Engine::RectOffset& value);
JSONNode EngineValueNode(const Engine::Color& value);
JSONNode EngineValueNode(const Engine::Color32& value);
JSONNode EngineValueNode(const Engine::Matrix4x4& value);

std::string DoubleText(double value);
[[noreturn]] void ThrowTooDeep();

// Raises System::ArgumentException "value" when the node's arrays and objects nest deeper than MaxDepth. Walks
// the tree with a stack of its own, so a tree of any depth is measured without recursion.
template <class Node>
void CheckDepth(const Node& node) {
  std::vector<std::pair<const Node*, int>> pending{{&node, 0}};
  while (!pending.empty()) {
    const auto [current, depth] = pending.back();
    pending.pop_back();
    if (!current->is_structured()) continue;
    if (depth >= MaxDepth) ThrowTooDeep();
    for (const Node& child : *current) pending.emplace_back(&child, depth + 1);
  }
}

std::string Dump(const JSONNode& node, int aIndent);
std::string AnyTypeName(const std::any& value);
// The text form of an untyped dictionary key.
std::string AnyKeyText(const std::any& key);

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsSmartPointer : std::false_type {};
template <class T> struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D> struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
concept EngineValue = std::is_same_v<T, Engine::Vector2> || std::is_same_v<T, Engine::Vector3> ||
                      std::is_same_v<T, Engine::Vector4> || std::is_same_v<T, Engine::Quaternion> ||
                      std::is_same_v<T, Engine::Rect> || std::is_same_v<T, Engine::RectOffset> ||
                      std::is_same_v<T, Engine::Color> || std::is_same_v<T, Engine::Color32> ||
                      std::is_same_v<T, Engine::Matrix4x4>;

// Numbers held as doubles: 8-, 16- and 32-bit integers and both floating-point types.
template <class T>
concept SmallNumber = (System::NumericInteger<T> && sizeof(T) <= 4) || std::is_same_v<T, float> ||
                      std::is_same_v<T, double>;

template <class T>
concept TextLike = std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::nullptr_t> &&
                   !std::is_same_v<T, JSONNode>;

template <class T>
concept MapLike = requires(const T& m) {
  typename T::key_type;
  typename T::mapped_type;
  m.begin()->first;
  m.begin()->second;
};

template <class T>
concept IndexableList = !TextLike<T> && !MapLike<T> && !std::is_same_v<T, JSONDictionary> && requires(const T& list, std::size_t i) {
  std::size(list);
  list[i];
};

template <class T>
concept HasToStringMember = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};

// The text form of a value (dictionary keys, and the last rule): texts as they are, numbers in the invariant
// culture, booleans as "True"/"False", enums by their declared name (else their number).
template <class T>
std::string TextForm(const T& value) {
  if constexpr (TextLike<T>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return System::ToString(value);
  } else if constexpr (System::NumericInteger<T>) {
    return System::ToString(value, System::CultureInfo::InvariantCulture());
  } else if constexpr (std::is_floating_point_v<T>) {
    return System::ToString(static_cast<double>(value), System::CultureInfo::InvariantCulture());
  } else if constexpr (std::is_enum_v<T>) {
    for (const auto& entry : Engine::EnumNamesOf<T>()) {
      if (entry.value == value) return entry.name;
    }
    return TextForm(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, std::any>) {
    return AnyKeyText(value);
  } else if constexpr (HasToStringMember<T>) {
    return std::string(value.ToString());
  } else {
    static_assert(sizeof(T) == 0, "a value converted to JSON text needs a text form (ToString())");
  }
}

template <class T>
JSONNode Untyped(const T& value) {
  using V = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<V, std::nullptr_t> || std::is_same_v<V, std::nullopt_t>) {
    return JSONNode(nullptr);
  } else if constexpr (Detail::IsOptional<V>::value) {
    if (!value) return JSONNode(nullptr);
    return Untyped(*value);
  } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
    if (value == nullptr) return JSONNode(nullptr);
    return JSONNode(std::string(value));
  } else if constexpr (std::is_pointer_v<V> || Detail::IsSmartPointer<V>::value) {
    // A pointer or smart pointer: null is null, otherwise what it points to.
    const auto* target = [&] {
      if constexpr (std::is_pointer_v<V>) return value;
      else return value.get();
    }();
    if (target == nullptr) return JSONNode(nullptr);
    return Untyped(*target);
  } else if constexpr (std::is_same_v<V, JSONNode>) {
    return value;
  } else if constexpr (nlohmann::detail::is_basic_json<V>::value) {
    // A node of the package's other flavour (sorted members) is the same node in this one.
    return JSONNode(value);
  } else if constexpr (std::is_same_v<V, std::any>) {
    return UntypedAny(value);
  } else if constexpr (TextLike<V>) {
    return JSONNode(std::string(std::string_view(value)));
  } else if constexpr (std::is_same_v<V, char>) {
    return JSONNode(std::string(1, value));
  } else if constexpr (std::is_same_v<V, bool>) {
    return JSONNode(value);
  } else if constexpr (IndexableList<V>) {
    JSONNode array = JSONNode::array();
    for (std::size_t i = 0; i < std::size(value); ++i) {
      if constexpr (std::is_same_v<V, std::vector<bool>>) array.push_back(JSONNode(static_cast<bool>(value[i])));
      else array.push_back(Untyped(value[i]));
    }
    return array;
  } else if constexpr (MapLike<V> || std::is_same_v<V, JSONDictionary>) {
    JSONNode object = JSONNode::object();
    for (const auto& [key, item] : value) object[TextForm(key)] = Untyped(item);
    return object;
  } else if constexpr (std::is_base_of_v<IJsonNodeSerializable, V>) {
    return static_cast<const IJsonNodeSerializable&>(value).ToJSONNode();
  } else if constexpr (EngineValue<V>) {
    return EngineValueNode(value);
  } else if constexpr (SmallNumber<V>) {
    return JSONNode(static_cast<double>(value));
  } else {
    return JSONNode(TextForm(value));
  }
}

}  // namespace Detail

// The generic conversion, by the first rule that applies.
template <class T>
JSONNode ToJSONNode(const T& value) {
  return Detail::Untyped(value);
}

// The value converted by the generic rules, written as text with the indentation step aIndent: a step of 0 (the
// default) or less writes everything on one line with no spaces; a positive step puts each member and item on a
// line of its own, indented by that many spaces per level. Text that is not valid UTF-8 is written with U+FFFD in
// its place. A value nested deeper than MaxDepth raises System::ArgumentException.
template <class T>
std::string Serialize(const T& value, int aIndent = 0) {
  // A node is measured before it is copied: copying a tree recurses as deep as it is nested.
  if constexpr (nlohmann::detail::is_basic_json<T>::value) Detail::CheckDepth(value);
  if constexpr (std::is_same_v<T, JSONNode>) {
    return Detail::Dump(value, aIndent);
  } else {
    const JSONNode node = Detail::Untyped(value);
    Detail::CheckDepth(node);
    return Detail::Dump(node, aIndent);
  }
}

}  // namespace JSON
}  // namespace Zelvane
