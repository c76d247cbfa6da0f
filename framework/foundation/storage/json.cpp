// The JSON helper's parsing, the typed engine-value conversions and the untyped (boxed) conversion.
#include "framework/foundation/storage/json.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>

#include "platform/log/debug.h"
#include "platform/system/exceptions.h"

namespace Zelvane::JSON {
namespace {

// Takes doubles, so each component becomes a floating-point node: a 4 is written as 4.0. A float
// widens exactly, so 0.1f is written as 0.10000000149011612.
JSONNode Numbers(std::initializer_list<double> values) {
  JSONNode array = JSONNode::array();
  for (double value : values) array.push_back(value);
  return array;
}

// The pointer form of any_cast gives null instead of throwing when the box holds another type. It
// matches the exact stored type and does no conversions.
template <class T>
const T* As(const std::any& value) {
  return std::any_cast<T>(&value);
}

std::string DepthMessage() { return "JSON nested deeper than " + std::to_string(MaxDepth) + " levels"; }

// Raises the same exception type as the package's own parser, so callers handle one kind of error.
// Its byte positions count from 1, so a problem at index 0 is reported at byte 1.
[[noreturn]] void RefuseText(std::size_t index, const std::string& what) {
  throw JSONNode::parse_error::create(101, index + 1, what, nullptr);
}

// The package's reader takes a NUL byte for the end of the text and would accept "[1]\0xyz" as [1]; it also
// nests without limit. One pass over the text refuses both before it is parsed.
void CheckText(std::string_view text) {
  // Stray closing brackets can take the depth below zero. That needs no check here, because the
  // parser rejects such text itself at the first of them.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0') RefuseText(i, "syntax error - the text holds a NUL byte");
    if (inString) {
      // Steps over the escaped character, so the inner quote of "a\"[" does not end the string and
      // the bracket after it is not counted as nesting.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Counts before comparing: the 512th open level passes and the 513th is refused.
      if (++depth > MaxDepth) RefuseText(i, DepthMessage());
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

}  // namespace

JSONNode Parse(std::string_view aJSON) {
  // Has to run before the parse, which would otherwise already have accepted the text or gone too
  // deep.
  CheckText(aJSON);
  return JSONNode::parse(aJSON);
}

bool TryParse(std::string_view aJSON, std::optional<JSONNode>& aResult) {
  try {
    aResult = Parse(aJSON);
    return true;
  } catch (const std::exception& error) {
    // A throwing Parse never reaches the assignment, so without this reset the caller would keep a
    // value from an earlier call.
    aResult.reset();
    Engine::Debug::LogException(error);
    return false;
  }
}

JSONNode ToJSONNode(const Engine::Vector2& v, bool asArray) {
  if (asArray) return Numbers({v.x, v.y});
  return {{"x", v.x}, {"y", v.y}};
}

JSONNode ToJSONNode(const Engine::Vector3& v, bool asArray) {
  if (asArray) return Numbers({v.x, v.y, v.z});
  return {{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

JSONNode ToJSONNode(const Engine::Vector4& v, bool asArray) {
  if (asArray) return Numbers({v.x, v.y, v.z, v.w});
  return {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}};
}

JSONNode ToJSONNode(const Engine::Quaternion& q, bool asArray) {
  if (asArray) return Numbers({q.x, q.y, q.z, q.w});
  return {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
}

JSONNode ToJSONNode(const Engine::Rect& r, bool asArray) {
  if (asArray) return Numbers({r.x, r.y, r.width, r.height});
  return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

JSONNode ToJSONNode(const Engine::RectOffset& o, bool asArray) {
  if (asArray) {
    // The casts are needed because a braced list of doubles refuses a narrowing conversion from
    // integer variables. The object form below passes the members in their own type instead.
    return Numbers({static_cast<double>(o.left), static_cast<double>(o.right), static_cast<double>(o.top),
                    static_cast<double>(o.bottom)});
  }
  return {{"left", o.left}, {"right", o.right}, {"top", o.top}, {"bottom", o.bottom}};
}

JSONNode ToJSONNode(const Engine::Color& c, bool asArray) {
  if (asArray) return Numbers({c.r, c.g, c.b, c.a});
  return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}

JSONNode ToJSONNode(const Engine::Color32& c, bool asArray) {
  if (asArray) {
    return Numbers({static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b),
                    static_cast<double>(c.a)});
  }
  return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}

JSONNode ToJSONNode(const Engine::Matrix4x4& m) {
  JSONNode array = JSONNode::array();
  for (int i = 0; i < 16; ++i) array.push_back(static_cast<double>(m[i]));
  return array;
}

namespace Detail {

JSONNode EngineValueNode(const Engine::Vector2& value) { return JSON::ToJSONNode(value, true); }
JSONNode EngineValueNode(const Engine::Vector3& value) { return JSON::ToJSONNode(value, true); }
JSONNode EngineValueNode(const Engine::Vector4& value) { return JSON::ToJSONNode(value, true); }
JSONNode EngineValueNode(const Engine::Quaternion& value) { return JSON::ToJSONNode(value, true); }
JSONNode EngineValueNode(const Engine::Rect& value) { return JSON::ToJSONNode(value, false); }
JSONNode EngineValueNode(const Engine::RectOffset& value) { return JSON::ToJSONNode(value, false); }
JSONNode EngineValueNode(const Engine::Color& value) { return JSON::ToJSONNode(value, false); }
JSONNode EngineValueNode(const Engine::Color32& value) { return JSON::ToJSONNode(value, false); }
// Resolves to the non-template matrix overload, which wins over the generic template on an equal
// match. The template would lead back here through Untyped and recurse without end.
JSONNode EngineValueNode(const Engine::Matrix4x4& value) { return JSON::ToJSONNode(value); }

void ThrowTooDeep() { throw System::ArgumentException(DepthMessage(), "value"); }

std::string Dump(const JSONNode& node, int aIndent) {
  // The package takes an indent of 0 as line breaks without indentation, so 0 and negative steps
  // become -1, its one-line form. The replace handler keeps invalid UTF-8 from raising an error.
  return node.dump(aIndent > 0 ? aIndent : -1, ' ', false, JSONNode::error_handler_t::replace);
}

std::string AnyTypeName(const std::any& value) {
  const char* mangled = value.type().name();
  int status = 0;
  // The demangler allocates its result with malloc, so it is copied into name and then freed. When
  // it fails, the raw type name is used, and freeing null does nothing.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled != nullptr) ? demangled : mangled;
  std::free(demangled);
  return name;
}

// Tries each type an untyped value may hold; calls fn with the typed value and gives true when one matched.
template <class Fn>
bool VisitAny(const std::any& value, Fn&& fn) {
  // A box holds exactly one type, so fn runs at most once. It is still compiled for every type
  // listed below, so a new entry must be one that both callers can convert.
  bool matched = false;
  auto tryType = [&]<class T>(std::type_identity<T>) {
    if (matched) return;
    if (const T* typed = As<T>(value)) {
      matched = true;
      fn(*typed);
    }
  };
  tryType(std::type_identity<JSONNode>{});
  tryType(std::type_identity<nlohmann::json>{});
  tryType(std::type_identity<std::string>{});
  tryType(std::type_identity<std::string_view>{});
  tryType(std::type_identity<const char*>{});
  tryType(std::type_identity<char>{});
  tryType(std::type_identity<bool>{});
  tryType(std::type_identity<JSONList>{});
  tryType(std::type_identity<JSONDictionary>{});
  // The match is on the pointer type as boxed: a shared_ptr to a derived class is not found here
  // and ends up as its type name. Box it as a pointer to the interface.
  tryType(std::type_identity<std::shared_ptr<IJsonNodeSerializable>>{});
  tryType(std::type_identity<std::shared_ptr<const IJsonNodeSerializable>>{});
  tryType(std::type_identity<const IJsonNodeSerializable*>{});
  tryType(std::type_identity<IJsonNodeSerializable*>{});
  tryType(std::type_identity<Engine::Vector2>{});
  tryType(std::type_identity<Engine::Vector3>{});
  tryType(std::type_identity<Engine::Vector4>{});
  tryType(std::type_identity<Engine::Quaternion>{});
  tryType(std::type_identity<Engine::Rect>{});
  tryType(std::type_identity<Engine::RectOffset>{});
  tryType(std::type_identity<Engine::Color>{});
  tryType(std::type_identity<Engine::Color32>{});
  tryType(std::type_identity<Engine::Matrix4x4>{});
  tryType(std::type_identity<signed char>{});
  tryType(std::type_identity<unsigned char>{});
  tryType(std::type_identity<short>{});
  tryType(std::type_identity<unsigned short>{});
  tryType(std::type_identity<int>{});
  tryType(std::type_identity<unsigned int>{});
  tryType(std::type_identity<float>{});
  tryType(std::type_identity<double>{});
  tryType(std::type_identity<long>{});
  tryType(std::type_identity<unsigned long>{});
  tryType(std::type_identity<long long>{});
  tryType(std::type_identity<unsigned long long>{});
  return matched;
}

std::string AnyKeyText(const std::any& key) {
  if (!key.has_value()) return "";
  std::string text;
  const bool matched = VisitAny(key, [&](const auto& typed) {
    using T = std::remove_cvref_t<decltype(typed)>;
    // Must come before the text branch, since const char* also counts as text there and a null
    // pointer cannot be turned into a string.
    if constexpr (std::is_same_v<T, const char*>) {
      text = typed != nullptr ? typed : "";
    } else if constexpr (TextLike<T> || std::is_arithmetic_v<T>) {
      text = TextForm(typed);
    } else {
      // Other types go through their node. A string node gives its bare text, without the quotes
      // dump would add; a Vector2 of 1 and 2 gives the key [1.0,2.0].
      const JSONNode node = Untyped(typed);
      text = node.is_string() ? node.get<std::string>() : node.dump();
    }
  });
  return matched ? text : AnyTypeName(key);
}

JSONNode UntypedAny(const std::any& value) {
  if (!value.has_value()) return JSONNode(nullptr);
  JSONNode node;
  // For a boxed list or dictionary, Untyped calls back into this function for each boxed item, so
  // nested content is converted recursively.
  const bool matched = VisitAny(value, [&](const auto& typed) { node = Untyped(typed); });
  // Anything else is written as its text form, which for an unknown type is the type's name.
  return matched ? node : JSONNode(AnyTypeName(value));
}

}  // namespace Detail

// Values of other types take the generic template, whose exact match beats the implicit conversion
// to std::any.
JSONNode ToJSONNode(const std::any& value) { return Detail::UntypedAny(value); }

}  // namespace Zelvane::JSON
